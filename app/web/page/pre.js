// Runs inside the game's module before it starts: the store's folder in IndexedDB, and its saving.
// The store is one SQLite file; after every write to it (and when the page is hidden or left) the
// folder is saved back to IndexedDB, one save at a time, so that a reload or a closed tab keeps it.

(function () {
  const storeFolder = "/store";
  let saving = false;
  let dirty = false;

  function save() {
    if (saving) {
      dirty = true;
      return;
    }
    saving = true;
    dirty = false;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        console.warn("slingdash: the store could not be saved: " + error);
      } else if (Module["onStoreSaved"]) {
        Module["onStoreSaved"]();
      }
      if (dirty) {
        save();
      }
    });
  }

  function touchesStore(path) {
    return typeof path === "string" && (path === storeFolder || path.startsWith(storeFolder + "/"));
  }

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    FS.mkdir(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency("store");
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn("slingdash: no saved store (" + error + "); starting a new one");
      }
      // Watched from here on: loading the folder writes to it too.
      watchStore();
      removeRunDependency("store");
    });
  });

  function watchStore() {
    // A write, a closed file, a removed journal or a renamed file changes what IndexedDB should hold:
    // save soon, after the rest of this frame's writes.
    let queued = false;
    const queueSave = function () {
      if (queued) {
        return;
      }
      queued = true;
      setTimeout(function () {
        queued = false;
        save();
      }, 0);
    };
    const watch = function (name, pathOf) {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (touchesStore(pathOf.apply(null, arguments))) {
          queueSave();
        }
        return result;
      };
    };
    watch("write", function (stream) { return stream.path; });
    watch("close", function (stream) { return stream.path; });
    watch("unlink", function (path) { return path; });
    watch("rename", function (from, to) { return to; });
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") {
        save();
      }
    });
    window.addEventListener("pagehide", save);
  }
  Module["saveStore"] = save;
})();
