// The page around the game: checks for WebGL 2, shows the loading bar, starts the sound at the first
// touch (browsers allow it no sooner), registers the service worker for offline play, then loads the
// game's script. `?trace=1` in the address writes the game's trace to the console.
(function () {
  "use strict";

  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const failure = document.getElementById("failure");
  const canvas = document.getElementById("canvas");

  function showFailure(message) {
    loading.classList.add("done");
    failure.textContent = message;
    failure.hidden = false;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGl2()) {
    showFailure("Slingdash needs WebGL 2, which this browser does not offer. " +
                "Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.");
    return;
  }

  // Emscripten reports the data download as "Downloading data... (done/total)".
  function setStatus(status) {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || "");
    if (progress) {
      const share = Number(progress[1]) / Math.max(1, Number(progress[2]));
      fill.style.width = Math.round(share * 100) + "%";
      text.textContent = "Loading… " + Math.round(share * 100) + "%";
    } else if (status) {
      text.textContent = status;
    }
  }

  const query = new URLSearchParams(window.location.search);
  const gameArguments = [];
  if (query.get("trace") === "1") {
    gameArguments.push("--trace");
  }

  window.Module = {
    canvas: canvas,
    arguments: gameArguments,
    setStatus: setStatus,
    showFailure: showFailure,
    print: function (line) {
      console.log(line);
    },
    printErr: function (line) {
      console.warn(line);
    },
    onRuntimeInitialized: function () {
      fill.style.width = "100%";
      loading.classList.add("done");
      canvas.focus();
    },
    onAbort: function (what) {
      showFailure("Slingdash stopped: " + what);
    },
  };

  // The sound's context starts suspended; the first touch, click or key may resume it.
  const gestures = ["touchend", "pointerup", "mousedown", "keydown"];
  function startSound() {
    const sdl = window.Module["SDL2"];
    const context = sdl && sdl.audioContext;
    if (!context) {
      return; // not opened yet: the next gesture tries again
    }
    if (context.state !== "running") {
      context.resume();
    }
    gestures.forEach(function (name) {
      document.removeEventListener(name, startSound, true);
    });
    console.log("slingdash: sound started");
  }
  gestures.forEach(function (name) {
    document.addEventListener(name, startSound, true);
  });

  // Nothing scrolls or zooms under the finger while playing.
  document.addEventListener("touchmove", function (event) {
    event.preventDefault();
  }, { passive: false });
  document.addEventListener("gesturestart", function (event) {
    event.preventDefault();
  });

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.warn("slingdash: no offline play: " + error);
    });
  }

  const script = document.createElement("script");
  script.src = "slingdash.js";
  script.onerror = function () {
    showFailure("The game could not be loaded. Check the connection and reload.");
  };
  document.body.appendChild(script);
})();
