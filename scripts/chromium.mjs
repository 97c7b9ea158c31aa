// Headless Chromium driven through its debugging pipe, for the scripts that look at the game's
// pages: one tab, its protocol commands, page scripts, waiting for a condition and screenshots.
// `start(name, out, timeoutMs)` gives {s, on, js, until, shot, view, sleep, fail, close}; `name`
// prefixes every line it prints, `out` is the folder of the screenshots.
import {spawn} from "node:child_process";
import {mkdtempSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

export async function start(name, out, timeoutMs = 60000) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--user-data-dir=" + mkdtempSync(join(tmpdir(), "dk-" + name + "-")), "--remote-debugging-pipe",
    "about:blank"];
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const chrome = spawn("chromium", args, {stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"]});
  const fail = why => { console.error(name + ": " + why); chrome.kill(); process.exit(1); };
  const timer = setTimeout(() => fail("timed out"), timeoutMs);

  let next = 1, buffer = "";
  const waiting = new Map(), listeners = [];
  chrome.stdio[4].on("data", d => {
    buffer += d.toString("utf8");
    let end;
    while ((end = buffer.indexOf("\0")) >= 0) {
      const m = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (m.id && waiting.has(m.id)) {
        const [ok, ko] = waiting.get(m.id);
        waiting.delete(m.id);
        m.error ? ko(new Error(m.error.message)) : ok(m.result);
      } else {
        for (const l of listeners) l(m);
      }
    }
  });
  function send(method, params = {}, sessionId) {
    const id = next++;
    chrome.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + "\0");
    return new Promise((ok, ko) => waiting.set(id, [ok, ko]));
  }
  const sleep = ms => new Promise(r => setTimeout(r, ms));

  const {targetId} = await send("Target.createTarget", {url: "about:blank"});
  const {sessionId} = await send("Target.attachToTarget", {targetId, flatten: true});
  const s = (m, p) => send(m, p, sessionId);
  await s("Page.enable");
  const t = {
    s, sleep, fail,
    on: listener => listeners.push(listener),
    async view(width, height, scale = 1, mobile = false) {
      await s("Emulation.setDeviceMetricsOverride", {width, height, deviceScaleFactor: scale, mobile});
    },
    async js(expr) {
      const r = await s("Runtime.evaluate", {expression: expr, awaitPromise: true, returnByValue: true});
      if (r.exceptionDetails) fail("page script: " + JSON.stringify(r.exceptionDetails));
      return r.result.value;
    },
    async until(expr, what) {
      for (let i = 0; i < 100; i++) { if (await t.js(expr)) return; await sleep(100); }
      fail("waited in vain for " + what);
    },
    async shot(file) {
      const {data} = await s("Page.captureScreenshot", {format: "png", captureBeyondViewport: false});
      writeFileSync(join(out, file + ".png"), Buffer.from(data, "base64"));
      console.log(name + ": " + join(out, file + ".png"));
    },
    close() { clearTimeout(timer); chrome.kill(); },
  };
  return t;
}
