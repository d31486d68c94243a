#pragma once
// Which theme the creature wears, read from the player record.
namespace glint {

/// The player's selected theme when it is in the catalogue and owned, otherwise theme 0
/// (owned from the first start). Only the choice falls back: the record keeps the stored
/// value, so the save file keeps it until the player selects a theme.
int SelectedTheme();

}  // namespace glint
