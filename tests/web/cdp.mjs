// A small DevTools-protocol client for the page test: starts Chromium headless, opens one page and
// sends it commands; events arrive through on(). Uses Node's own WebSocket (node --experimental-websocket).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The flags that keep a headless Chromium off the network and on a CPU renderer for WebGL 2.
export function chromiumArguments(profile) {
  const args = [
    "--headless=new",
    "--remote-debugging-port=0",
    `--user-data-dir=${profile}`,
    "--use-gl=angle",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--disable-extensions",
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--autoplay-policy=user-gesture-required",
    "--window-size=390,844",
  ];
  // Chromium refuses to start as root with its sandbox on; users' browsers keep it.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  return args;
}

export class Browser {
  static async launch(executable) {
    const profile = mkdtempSync(join(tmpdir(), "slingdash-chromium-"));
    const child = spawn(executable, [...chromiumArguments(profile), "about:blank"], {
      stdio: ["ignore", "ignore", "pipe"],
    });
    const address = await new Promise((resolve, reject) => {
      let seen = "";
      const timer = setTimeout(() => reject(new Error(`Chromium did not start:\n${seen}`)), 30000);
      child.stderr.on("data", (chunk) => {
        seen += chunk.toString();
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      child.on("exit", (code) => reject(new Error(`Chromium exited (${code}):\n${seen}`)));
    });
    const browser = new Browser(child, profile, new WebSocket(address));
    await new Promise((resolve, reject) => {
      browser.socket.addEventListener("open", resolve, { once: true });
      browser.socket.addEventListener("error", reject, { once: true });
    });
    return browser;
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener("message", (message) => this.receive(JSON.parse(message.data)));
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A new page (tab) with its own session: page.send(method, params), page.on(method, handler).
  async openPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = {
      send: (method, params) => this.send(method, params, sessionId),
      on: (method, handler) =>
        this.on((message) => {
          if (message.sessionId === sessionId && message.method === method) {
            handler(message.params);
          }
        }),
    };
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((resolve) => setTimeout(resolve, 3000))]);
    } catch (e) {
      // already going
    }
    this.child.kill("SIGKILL");
    await new Promise((resolve) => setTimeout(resolve, 200));
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}
