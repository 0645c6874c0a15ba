// The browser build in headless Chromium, played with touch through the DevTools protocol.
//
// Usage: node --experimental-websocket tests/web/browser-test.mjs PAGE_FOLDER OUT_FOLDER [CHROMIUM]
//
// The page is served on 127.0.0.1 and opened as on a phone (390x844, three device pixels a point,
// touch). Its trace comes through the console (?trace=1). The checks, each reported on a line:
// the page fills the screen and does not scroll; a tap takes a card of the first offer and play
// starts; a drag and release dashes; the game plays on; a hidden page pauses; a switch written to the
// store reads back after a reload; the manifest and service worker are served; with the server
// stopped the page loads again. Writes a screenshot of the page in play and the frame times of 600
// frames (mean and 95th percentile) to OUT_FOLDER.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { Browser } from "./cdp.mjs";
import { serve } from "./serve.mjs";

const [pageFolder, outFolder, chromium = "chromium"] = process.argv.slice(2);
if (!pageFolder || !outFolder) {
  console.error("usage: browser-test.mjs PAGE_FOLDER OUT_FOLDER [CHROMIUM]");
  process.exit(2);
}
mkdirSync(outFolder, { recursive: true });

const WIDTH = 390;
const HEIGHT = 844;
const SCALE = 3;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where the pause button and the pause menu's switches sit on a 390x844 screen, in points.
const PAUSE_BUTTON = [352, 82];
const DAMAGE_NUMBERS_SWITCH = [195, 433];
const RESUME_BUTTON = [195, 510];
// The first offer's cards run across the middle of the screen; the first point that takes one wins.
const CARD_POINTS = [[195, 500], [195, 430], [195, 560], [100, 500], [290, 500]];

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"} ${name}${detail ? `: ${detail}` : ""}`);
}

// The trace of the page's current load, and the other console lines.
class Trace {
  constructor(page) {
    this.events = [];
    this.lines = [];
    page.on("Runtime.consoleAPICalled", (call) => {
      const line = call.args.map((arg) => arg.value ?? arg.description ?? "").join(" ");
      this.lines.push(line);
      if (line.startsWith("{")) {
        try {
          this.events.push(JSON.parse(line));
        } catch (e) {
          // a log line that only looks like JSON
        }
      }
    });
    page.on("Runtime.exceptionThrown", (thrown) => {
      this.lines.push(`exception: ${thrown.exceptionDetails.text} ${thrown.exceptionDetails.exception?.description ?? ""}`);
    });
  }

  restart() {
    this.events = [];
    this.lines = [];
  }

  find(test, from = 0) {
    return this.events.slice(from).find(test);
  }

  async waitFor(test, seconds, from = 0) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const found = this.find(test, from);
      if (found) {
        return found;
      }
      await sleep(100);
    }
    return undefined;
  }

  lastFrame() {
    return this.events.length > 0 ? this.events[this.events.length - 1].frame : 0;
  }
}

const is = (name, fields = {}) => (event) =>
  event.event === name && Object.entries(fields).every(([key, value]) => event[key] === value);

async function main() {
  const server = await serve(pageFolder);
  const browser = await Browser.launch(chromium);
  try {
    await play(browser, server);
  } finally {
    await browser.close();
    await server.stop();
  }
  const failed = results.filter((result) => !result.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

async function play(browser, server) {
  const page = await browser.openPage();
  const trace = new Trace(page);
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride",
                  { width: WIDTH, height: HEIGHT, deviceScaleFactor: SCALE, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.send("Emulation.setFocusEmulationEnabled", { enabled: true });
  // The page's vibrations, counted where the test can read them.
  await page.send("Page.addScriptToEvaluateOnNewDocument", {
    source: `window.__vibrations = [];
      if (navigator.vibrate) {
        const vibrate = navigator.vibrate.bind(navigator);
        navigator.vibrate = (pattern) => { window.__vibrations.push(pattern); return vibrate(pattern); };
      }`,
  });
  const evaluate = async (expression) => {
    const answer = await page.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (answer.exceptionDetails) {
      throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
    }
    return answer.result.value;
  };
  const touch = (type, x, y) =>
    page.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  // A finger is held until the game has seen it land (a slow renderer may show a frame every half
  // second, and a finger that lands and lifts within one frame is no tap).
  const press = async (x, y) => {
    const from = trace.events.length;
    await touch("touchStart", x, y);
    await sleep(120);
    await trace.waitFor(is("touch", { phase: "Began" }), 10, from);
  };
  const tap = async ([x, y]) => {
    await press(x, y);
    await touch("touchEnd", x, y);
  };

  // A level-up's offer may open at any time in play; it takes the taps until a card is chosen.
  const offerOpen = () => {
    const offers = trace.events.map((event) => event.event).lastIndexOf("offer");
    return offers >= 0 && offers > trace.events.map((event) => event.event).lastIndexOf("choose");
  };
  const takeCard = async () => {
    for (const point of CARD_POINTS) {
      const from = trace.events.length;
      await tap(point);
      const taken = await trace.waitFor(is("choose"), 5, from);
      if (taken) {
        return taken;
      }
    }
    return undefined;
  };
  const address = `${server.url}index.html?trace=1`;
  await page.send("Page.navigate", { url: address });
  const started = await trace.waitFor(is("state", { state: "InitialScreen" }), 90);
  check("the page loads and the level starts", !!started, started ? "" : trace.lines.slice(-5).join(" | "));
  if (!started) {
    return;
  }

  const layout = await evaluate(`(() => {
      const canvas = document.getElementById("canvas").getBoundingClientRect();
      return { css: [canvas.width, canvas.height], pixels: [canvas.width * devicePixelRatio,
               canvas.height * devicePixelRatio], buffer: [document.getElementById("canvas").width,
               document.getElementById("canvas").height], scroll: document.scrollingElement.scrollHeight,
               loading: getComputedStyle(document.getElementById("loading")).display };
    })()`);
  check("the canvas fills the phone's screen at its pixel ratio",
        layout.css[0] === WIDTH && layout.css[1] === HEIGHT && layout.buffer[0] === WIDTH * SCALE &&
          layout.buffer[1] === HEIGHT * SCALE && layout.scroll <= HEIGHT && layout.loading === "none",
        JSON.stringify(layout));

  // The first offer opens by itself as the level starts; a tap on a card takes it and play starts.
  const offer = await trace.waitFor(is("offer"), 60);
  const chosen = offer ? await takeCard() : undefined;
  check("a tap on a card chooses it", !!offer && !!chosen, chosen ? chosen.power : "no card taken");
  const playing = await trace.waitFor(is("state", { state: "Playing" }), 10, trace.events.indexOf(chosen));
  check("play starts after the card", !!playing);
  const sound = await evaluate(`new Promise((resolve) => setTimeout(() => {
      const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      resolve(context ? context.state : "none");
    }, 500))`);
  check("the first touch starts the sound", sound === "running", `audio context ${sound}`);
  const vibrations = await evaluate("window.__vibrations.length");
  check("haptics vibrate the phone", vibrations > 0, `${vibrations} patterns`);

  // Hold, pull back and let go: a dash.
  const dashFrom = trace.events.length;
  const [x0, y0] = [195, 620];
  await press(x0, y0);
  for (let step = 1; step <= 8; ++step) {
    await sleep(60);
    await touch("touchMove", x0, y0 + step * 12);
  }
  await sleep(300);
  await touch("touchEnd", x0, y0 + 96);
  const dash = await trace.waitFor(is("dash"), 10, dashFrom);
  check("a drag and release dashes", !!dash, dash ? `${dash.kind}, ${dash.distance.toFixed(2)} units` : "");

  // Play goes on: the game's frames keep coming and the fight goes on (given time on a slow renderer).
  const frameAtDash = trace.lastFrame();
  const fighting = () => trace.events.slice(dashFrom).filter((event) => event.event === "damage").length;
  const playStart = Date.now();
  await sleep(3000);
  while (Date.now() - playStart < 30000 && !(trace.lastFrame() > frameAtDash + 5 && fighting() > 0)) {
    await sleep(500);
  }
  check("play goes on", trace.lastFrame() > frameAtDash + 5 && fighting() > 0,
        `${trace.lastFrame() - frameAtDash} frames, ${fighting()} hits in ${((Date.now() - playStart) / 1000).toFixed(0)} s`);

  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(outFolder, "page-in-play.png"), Buffer.from(shot.data, "base64"));

  // A hidden page pauses the game, as a phone's home button does.
  const hideFrom = trace.events.length;
  await evaluate(`(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    })()`);
  const paused = await trace.waitFor(is("pause", { open: true }), 10, hideFrom);
  await evaluate(`(() => {
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event("visibilitychange"));
    })()`);
  check("a hidden page pauses the game", !!paused);

  // A switch of the pause menu goes to the store as the menu closes; after a reload, the store still
  // holds it.
  // The store event of the switch, or what the taps hit instead (in `missed`).
  const missed = [];
  const turnSwitch = async () => {
    for (let attempt = 0; attempt < 3; ++attempt) {
      while (offerOpen() && (await takeCard())) {
        await sleep(300);
      }
      const from = trace.events.length;
      await tap(PAUSE_BUTTON);
      const opened = await trace.waitFor(is("pause", { open: true }), 10, from);
      await sleep(300);
      if (!opened || offerOpen()) {
        missed.push(opened ? "an offer over the menu" : "the pause menu did not open");
        continue; // an offer came first: take it, then try again
      }
      const turnedFrom = trace.events.length;
      await tap(DAMAGE_NUMBERS_SWITCH);
      await sleep(300);
      await tap(RESUME_BUTTON);
      const taps = trace.events.slice(turnedFrom).filter((event) => event.event === "tap").map((event) => event.button);
      const stored = await trace.waitFor(is("store", { key: "damageNumbersON" }), 10, turnedFrom);
      if (taps.includes("Damage Numbers Toggle")) {
        return stored;
      }
      missed.push(`taps on ${taps.join(", ") || "nothing"}`);
    }
    return undefined;
  };
  if (paused) {
    await tap(RESUME_BUTTON);
    await trace.waitFor(is("pause", { open: false }), 10, hideFrom);
  }
  const written = await turnSwitch();
  check("a switch is written to the store", !!written,
        written ? `damageNumbersON = ${written.value}` : missed.join("; "));
  await sleep(1500); // the save to IndexedDB runs after the frame that wrote

  // Frame times over 600 animation frames, as the page shows them (the game plays on, or its end
  // panel waits, meanwhile).
  const times = await evaluate(`new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const next = (now) => {
        times.push(now - last);
        last = now;
        if (times.length < 600) requestAnimationFrame(next); else resolve(times);
      };
      requestAnimationFrame((now) => { last = now; requestAnimationFrame(next); });
    })`);
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((sum, time) => sum + time, 0) / times.length;
  const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
  const timing = { frames: times.length, meanMs: Number(mean.toFixed(2)), p95Ms: Number(p95.toFixed(2)) };
  writeFileSync(join(outFolder, "frame-times.json"), JSON.stringify(timing, null, 2) + "\n");
  console.log(`frame time over ${timing.frames} frames: mean ${timing.meanMs} ms, p95 ${timing.p95Ms} ms`);

  const manifest = server.served.includes("/manifest.webmanifest");
  const worker = await evaluate(`navigator.serviceWorker.ready.then((registration) =>
      registration.active ? registration.active.scriptURL : "")`);
  check("the manifest and the service worker are served", manifest && worker.endsWith("/service-worker.js"),
        worker);

  trace.restart();
  await page.send("Page.navigate", { url: address });
  const reloaded = await trace.waitFor(is("state", { state: "InitialScreen" }), 90);
  let kept;
  if (reloaded && written) {
    await sleep(1000);
    kept = await turnSwitch();
  }
  // The switch turns over from the value stored before the reload, so it writes the other one.
  check("the store keeps its value across a reload", !!kept && kept.value !== written.value,
        kept ? `stored ${written.value}, turned to ${kept.value} after the reload` : missed.join("; "));
  await sleep(1500);

  // With the network cut, the service worker serves the page and the game from its cache.
  await server.stop();
  trace.restart();
  await page.send("Page.navigate", { url: address });
  const offline = await trace.waitFor(is("state", { state: "InitialScreen" }), 90);
  check("the page loads again with the server stopped", !!offline,
        offline ? "" : trace.lines.slice(-3).join(" | "));
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
