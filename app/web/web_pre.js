// Runs before the game's code. Holds the game's start until three things are done:
//  1. this tab holds the page's one play lock: a second tab on the same save would overwrite the
//     first one's progress with its own older state, so it says the game is open elsewhere and
//     starts only once that tab has closed (as the desktop refuses a second program on its folder);
//  2. the persistent data folder is mounted and filled from the page's IndexedDB;
//  3. the journal is replayed (below).
// It also asks the browser to keep the page's storage (navigator.storage.persist), so an idle
// player's save is not evicted with the cache.
//
// Durability. The copy of the data folder to IndexedDB (FS.syncfs) is asynchronous, and a tab that
// reloads, closes or navigates away never finishes one begun at unload. So every file the game
// makes durable (the game says so through Module.pwStorage.saved, right after its rename) is first
// written, synchronously, into a journal in the page's localStorage, and only then copied to
// IndexedDB; an entry leaves the journal once a copy that holds it has finished. The next load
// writes what the journal still holds over what IndexedDB gave, before the game reads its files.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var folder = '/persist';
  var journalPrefix = 'popworks-journal:';
  var groupJournalName = 'pending-save.group';  // engine/platform/file_group.h
  var lockName = 'popworks-save';
  var retryMs = 2000;  // after a failed copy, the next try
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  function showStatus(text) {
    var line = document.getElementById('status');
    if (line) line.textContent = text;
  }
  function bytesToBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function base64ToBytes(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function journalKeys() {
    var keys = [];
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var k = localStorage.key(i);
        if (k && k.indexOf(journalPrefix) === 0) keys.push(k);
      }
    } catch (e) { /* no localStorage (a sandboxed frame): no journal */ }
    return keys;
  }

  var storage = Module.pwStorage = {
    copying: false,   // a copy to IndexedDB is under way
    again: false,     // another write came while it ran
    copies: 0,        // copies finished, for the page and its test
    failures: 0,
    lastError: '',
    journaled: 0,     // files written into the journal
    journalFailures: 0,
    replayed: 0,      // files the journal gave back at this load
    persisted: null,  // the browser's answer to the request to keep the storage (null: none yet)
    lock: 'none',     // 'held' once this tab plays; 'waiting' while another tab does
    // The game made `path` durable: journal it at once, then copy the folder to IndexedDB.
    saved: function(path) {
      // A group of files (a purchase with its money) is written in one frame, and a frame is
      // never cut by an unload: the files of the group are journaled one by one below, so the
      // group's own journal file, gone by the frame's end, is neither journaled nor copied.
      if (path.slice(-groupJournalName.length) === groupJournalName) return;
      var key = journalPrefix + path;
      try {
        localStorage.setItem(key, bytesToBase64(FS.readFile(path)));
        storage.journaled++;
      } catch (e) {
        // A full localStorage (or none): the copy below is the only way left, so an older entry
        // of this file must not be replayed over it on the next load.
        storage.journalFailures++;
        try { localStorage.removeItem(key); } catch (e2) {}
        console.error('popworks: the save journal cannot hold ' + path + ': ' + e);
      }
      storage.request();
    },
    // The copy starts once the running frame has ended: it lists the folder at its start and
    // reads the files later, so a listing made in the middle of a frame's writes could name a
    // file the frame removes before the copy reads it.
    request: function() {
      if (storage.copying) { storage.again = true; return; }
      storage.copying = true;
      setTimeout(storage.copy, 0);
    },
    copy: function() {
      // What the journal holds now is in the folder now, so in IndexedDB once this copy is done;
      // an entry rewritten meanwhile differs from this picture and stays for the next copy.
      var picture = {};
      journalKeys().forEach(function(k) { picture[k] = localStorage.getItem(k); });
      FS.syncfs(false, function(err) {
        storage.copying = false;
        if (err) {
          storage.failures++; storage.lastError = String(err);
          console.error('popworks: saving to the browser storage failed: ' + err);
          // Said as "name: message" (a DOMException's or an Error's), not as "[object Object]".
          storage.setTrouble(err && err.message ? (err.name ? err.name + ': ' : '') + err.message : storage.lastError);
          // A failed copy is a failed save: the game says so on its screen (SaveTroubleLine) and
          // the copy is tried again, written to or not, until one succeeds.
          if (!storage.again) setTimeout(storage.request, retryMs);
        } else {
          storage.copies++;
          storage.setTrouble('');
          Object.keys(picture).forEach(function(k) {
            try { if (localStorage.getItem(k) === picture[k]) localStorage.removeItem(k); } catch (e) {}
          });
        }
        if (storage.again) { storage.again = false; storage.request(); }
      });
    },
    // Why the latest copy failed ('' once one succeeded), and how often that changed: the game
    // reads it each frame (app/web/web_storage.cpp) and shows it as a failed save.
    trouble: '',
    troubleChanges: 0,
    setTrouble: function(why) {
      if (why === storage.trouble) return;
      storage.trouble = why;
      storage.troubleChanges++;
    },
    // True once nothing written is waiting to reach IndexedDB.
    idle: function() { return !storage.copying && !storage.again; },
    // Entries still waiting in the journal, for the page's test.
    pending: function() { return journalKeys().length; }
  };

  // What the journal still holds was made durable after the last copy that finished: it wins.
  function replayJournal() {
    journalKeys().forEach(function(k) {
      var path = k.substring(journalPrefix.length);
      if (path.indexOf(folder + '/') !== 0) return;  // only files of the data folder
      try {
        var bytes = base64ToBytes(localStorage.getItem(k));
        var dir = path.substring(0, path.lastIndexOf('/'));
        FS.mkdirTree(dir);
        FS.writeFile(path, bytes);
        storage.replayed++;
      } catch (e) {
        console.error('popworks: the save journal\'s ' + path + ' cannot be replayed: ' + e);
      }
    });
  }

  function load() {
    FS.syncfs(true, function(err) {
      if (err) console.error('popworks: reading the browser storage failed: ' + err);
      replayJournal();
      if (storage.replayed > 0) storage.request();
      removeRunDependency('pw-storage');
    });
  }

  addRunDependency('pw-storage');
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(kept) { storage.persisted = kept; },
                                     function(e) { storage.persisted = false; console.warn('popworks: storage.persist: ' + e); });
  }
  if (navigator.locks && navigator.locks.request) {
    var granted = false;
    navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
      if (!lock) return null;
      granted = true;
      return holdLock();
    }).then(function() {
      if (granted) return;
      storage.lock = 'waiting';
      showStatus('Popworks is open in another tab of this browser.\nIt plays there; this tab starts when that one is closed.');
      navigator.locks.request(lockName, holdLock);
    });
  } else {
    // No locks in this browser: nothing can tell another tab apart, so this one plays.
    storage.lock = 'unsupported';
    load();
  }
  // The lock is held for the page's whole life (the promise never settles): the browser lets go
  // of it when the tab closes, reloads or navigates away.
  function holdLock() {
    storage.lock = 'held';
    showStatus('Loading…');
    load();
    return new Promise(function() {});
  }
});
