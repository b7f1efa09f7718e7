// The game's store lives under XDG_DATA_HOME=/saves, a folder kept in IndexedDB: it is loaded
// before the game starts, and the game copies it back after every write.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.XDG_DATA_HOME = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, error => {
    if (error) console.error('ERROR: saved progress could not be read from the browser: ' + error);
    removeRunDependency('saves');
  });
});
