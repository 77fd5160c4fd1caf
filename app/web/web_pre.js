// Runs before the game's code: mounts the persistent data folder and fills it from the page's
// IndexedDB, holding the game's start until that is done, and sets up the copy back
// (Module.pwStorage), which the game asks for after each file it makes durable.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var folder = '/persist';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var storage = Module.pwStorage = {
    copying: false,   // a copy to IndexedDB is under way
    again: false,     // another write came while it ran
    copies: 0,        // copies finished, for the page and its test
    failures: 0,
    lastError: '',
    request: function() {
      if (storage.copying) { storage.again = true; return; }
      storage.copying = true;
      FS.syncfs(false, function(err) {
        storage.copying = false;
        if (err) { storage.failures++; storage.lastError = String(err); console.error('popworks: saving to the browser storage failed: ' + err); }
        else storage.copies++;
        if (storage.again) { storage.again = false; storage.request(); }
      });
    },
    // True once nothing written is waiting to reach IndexedDB.
    idle: function() { return !storage.copying && !storage.again; }
  };
  addRunDependency('pw-storage');
  FS.syncfs(true, function(err) {
    if (err) console.error('popworks: reading the browser storage failed: ' + err);
    removeRunDependency('pw-storage');
  });
});
