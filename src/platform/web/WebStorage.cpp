#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/web/WebHostDevice.h"

namespace glint {

namespace {

// Module.glintStore.synced counts the syncs that finished, for a page (or a test) that must
// know the save reached IndexedDB.
EM_JS(void, glint_store_sync, (), {
  var store = Module.glintStore || (Module.glintStore = {busy: false, again: false, synced: 0, failed: 0});
  if (store.busy) { store.again = true; return; }
  store.busy = true;
  FS.syncfs(false, function(err) {
    store.busy = false;
    if (err) { store.failed++; console.warn("glintrun: the save did not reach IndexedDB: " + err); }
    else store.synced++;
    if (store.again) { store.again = false; _glint_store_sync_again(); }
  });
});

void AfterWrite(const std::string& path) {
  const std::string folder = std::string(kWebDataFolder) + "/";
  if (path.compare(0, folder.size(), folder) == 0) glint_store_sync();
}

}  // namespace

void SyncDataFolderAfterWrites() { SetAfterAtomicWrite(&AfterWrite); }

}  // namespace glint

extern "C" EMSCRIPTEN_KEEPALIVE void glint_store_sync_again() { glint::glint_store_sync(); }
