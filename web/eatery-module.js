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

// The sound's audio context, made while the page loads: the game opens its sound device only
// after its first picture, and making the context then holds a frame up by some 50 ms. SDL takes
// the one it finds. It starts suspended, as browsers want, and is resumed at the first touch,
// key or click, as SDL does with the one it makes.
(function () {
  var Context = typeof AudioContext !== 'undefined' ? AudioContext : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
  if (!Context) return;
  Module.SDL2 = Module.SDL2 || {};
  Module.SDL2.audioContext = new Context();
  autoResumeAudioContext(Module.SDL2.audioContext);
})();
