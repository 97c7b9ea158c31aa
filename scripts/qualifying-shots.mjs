// The qualifying round seen from a phone in headless Chromium (through its debugging pipe) and
// on the television (screenshots of the X display), with four more phones answering by curl
// from their own loopback addresses. Usage: node qualifying-shots.mjs HOST AUDIENCE OUT WORK
import {execFileSync, spawn} from "node:child_process";
import {mkdtempSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

const [aud, out, work, host] = process.argv.slice(2);
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--user-data-dir=" + mkdtempSync(join(tmpdir(), "dk-qual-")), "--remote-debugging-pipe",
  "about:blank"];
if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
const chrome = spawn("chromium", args, {stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"]});
const timer = setTimeout(() => fail("timed out"), 90000);

let next = 1, buffer = "";
const waiting = new Map();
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
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = next++;
  chrome.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + "\0");
  return new Promise((ok, ko) => waiting.set(id, [ok, ko]));
}
function fail(why) { console.error("qualifying-shots: " + why); chrome.kill(); process.exit(1); }
const sleep = ms => new Promise(r => setTimeout(r, ms));

const {targetId} = await send("Target.createTarget", {url: "about:blank"});
const {sessionId} = await send("Target.attachToTarget", {targetId, flatten: true});
const s = (m, p) => send(m, p, sessionId);
await s("Page.enable");
await s("Emulation.setDeviceMetricsOverride", {width: 390, height: 844, deviceScaleFactor: 1, mobile: true});
async function js(expr) {
  const r = await s("Runtime.evaluate", {expression: expr, awaitPromise: true, returnByValue: true});
  if (r.exceptionDetails) fail("page script: " + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}
async function until(expr, what) {
  for (let i = 0; i < 100; i++) { if (await js(expr)) return; await sleep(100); }
  fail("waited in vain for " + what);
}
async function shot(name) {
  const {data} = await s("Page.captureScreenshot", {format: "png"});
  writeFileSync(join(out, name + ".png"), Buffer.from(data, "base64"));
  console.log("qualifying-shots: " + join(out, name + ".png"));
}
function tv(name) {
  execFileSync("import", ["-window", "root", join(out, name + ".png")]);
  console.log("qualifying-shots: " + join(out, name + ".png"));
}
function curl(i, ...rest) {
  const jar = join(work, "phone" + i);
  return execFileSync("curl", ["-s", "--interface", "127.0.0." + (i + 1), "-b", jar, "-c", jar,
    "-H", "X-Dukatowo: 1", ...rest]).toString();
}
const tap = i => js(`document.querySelectorAll("#k-pozycje button")[${i}].click()`);

await s("Page.navigate", {url: aud});
await until(`!!document.getElementById("dolacz")`, "the audience page");
await sleep(500);
await shot("phone-join");
// A name with markup is refused with its reason; a good one joins.
await js(`document.getElementById("imie").value = "<b>Ala</b>"`);
await js(`document.querySelector("#dolacz button").click()`);
await until(`document.getElementById("k-powod").textContent.length > 0`, "the refusal");
await shot("phone-refused");
await js(`document.getElementById("imie").value = "Zuzanna"`);
await js(`document.querySelector("#dolacz button").click()`);
await until(`document.getElementById("k-naglowek").textContent.indexOf("Zuzanna") >= 0`, "joining");
["Bartek", "Ola", "Michał", "Kasia Nowak"].forEach((n, k) => {
  curl(k + 1, "-o", "/dev/null", aud + "/");
  curl(k + 1, "-o", "/dev/null", "--data-binary", n, "-H", "Content-Type: text/plain", aud + "/kandydat");
});
await sleep(500);
tv("tv-candidates");
// The K key at the computer starts the round.
const okno = execFileSync("xdotool", ["search", "--name", "Dukatowo"]).toString().trim().split("\n")[0];
execFileSync("xdotool", ["windowfocus", "--sync", okno]);
execFileSync("xdotool", ["key", "--window", okno, "k"]);
await until(`document.querySelectorAll("#k-pozycje button").length === 4`, "the round's buttons");
await sleep(300);
tv("tv-question");
await shot("phone-question");
const runda = await js(`fetch(location.pathname.replace(/\\/+$/, "") + "/stan").then(r => r.json()).then(j => j.kwalifikacja.runda)`);
// The curl phones answer: three right (fastest Ola), one wrong.
[[2, "BDAC", 600], [1, "BDAC", 900], [3, "BDCA", 300], [4, "BDAC", 1200]].forEach(([i, l, ms]) => {
  setTimeout(() => curl(i, "-o", "/dev/null", "-d", "", aud + "/ulozenie/" + runda + "/" + l), ms);
});
await tap(1);
await tap(0);
await shot("phone-two-taps");
await js(`document.getElementById("cofnij").click()`);
await tap(3);
await tap(0);
await sleep(1500);
await tap(2);
await shot("phone-sent");
await until(`document.getElementById("k-wynik").textContent.indexOf("Prawidłowa kolejność:") >= 0`, "the result");
await sleep(200);
tv("tv-reveal-half");
await sleep(3000);
tv("tv-reveal");
await shot("phone-result");
// The host's page: the round's results, then (after the game) the evening's table.
await s("Page.navigate", {url: host});
await until(`document.getElementById("kwalifikacja").textContent.indexOf("Gra") >= 0`, "the host's page");
await sleep(300);
await shot("host-round");
// The winner's game: Space (the keyboard host) starts it, Enter its jingle and question.
execFileSync("xdotool", ["key", "--window", okno, "space"]);
await sleep(1000);
execFileSync("xdotool", ["key", "--window", okno, "Return"]);
await sleep(7000);
tv("tv-winner-game");
// The winner resigns at once (Esc) and takes the nick offered (Enter): the evening's table.
execFileSync("xdotool", ["key", "--window", okno, "Escape"]);
await sleep(1500);
execFileSync("xdotool", ["key", "--window", okno, "Return"]);
await sleep(1500);
tv("tv-evening");
await shot("host-evening");
clearTimeout(timer);
chrome.kill();
