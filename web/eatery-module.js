// Runs inside eatery.js, before the game starts. The saved data's folder (SDL's preference
// folder, /libsdl/...) lives in the browser's IndexedDB: it is read from there before the game
// starts, and written back whole after each replaced file (platform/save/web_durable_storage.cpp)
// and when the page is hidden or closed. One copy runs at a time; asked for during one, another
// follows it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('eatery-saved-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('eatery: saved data could not be read (' + error + '); playing with defaults');
    removeRunDependency('eatery-saved-data');
  });
});

(function () {
  var copying = false;
  var again = false;
  Module.eaterySyncFiles = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('eatery: saved data could not be kept (' + error + ')');
      if (again) {
        again = false;
        Module.eaterySyncFiles();
      }
    });
  };
})();
