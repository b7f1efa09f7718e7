// Set up before the game's main: its store in IndexedDB, and a note of the page's first
// touch (a browser plays sound only after one).
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  // The game's store lives under XDG_DATA_HOME=/saves, a folder kept in IndexedDB: loaded
  // before the game starts, copied back by the game after every write.
  ENV.XDG_DATA_HOME = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, error => {
    if (error) console.error('ERROR: saved progress could not be read from the browser: ' + error);
    removeRunDependency('saves');
  });
});

// The events after which a browser lets a page start its sound.
Module.pageTouched = false;
for (const name of ['touchend', 'pointerup', 'click', 'keydown'])
  addEventListener(name, event => { if (event.isTrusted) Module.pageTouched = true; }, {capture: true, passive: true});

// The page adds the files it fetches once the game runs (the levels' music) to the game's own.
Module.addAsset = (path, bytes) => {
  FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  FS.writeFile(path, bytes);
};
