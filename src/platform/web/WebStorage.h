#pragma once
// The data folder in the browser: "/data" in the page's file system is IndexedDB underneath
// (mounted and read back before the game starts, by the page's start-up script). Every file
// put in place there is sent on to IndexedDB at once, so a tab closed right after a save
// loses nothing.
namespace glint {

/// From now on every atomic write under the data folder starts a sync to IndexedDB (one at a
/// time; writes during a sync are sent by one more sync after it).
void SyncDataFolderAfterWrites();

}  // namespace glint
