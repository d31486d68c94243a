// Runs before the game starts (emscripten --pre-js): the data folder is IndexedDB underneath
// and is read back before the game reads its save; the cache folder lives in memory. The page
// may have written an input script for a scripted run (Module.glintInputScript).
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  FS.mkdir("/cache");
  if (Module.glintInputScript !== undefined) {
    FS.writeFile("/input.txt", Module.glintInputScript);
  }
  addRunDependency("glint-data");
  FS.syncfs(true, function(err) {
    if (err) console.warn("glintrun: the stored save could not be read back: " + err);
    removeRunDependency("glint-data");
  });
});
