// Drives the question editor's page in headless Chromium through its debugging pipe, as an
// author would: makes a set, types a question with an answer too long for its box, sees the
// warning, is refused, shortens it, saves with Enter, reloads and finds the question. Takes
// laptop and phone screenshots. Usage: node editor-shots.mjs URL OUTPUT-FOLDER
import {spawn} from "node:child_process";
import {mkdtempSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

const [url, out] = process.argv.slice(2);
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--user-data-dir=" + mkdtempSync(join(tmpdir(), "dk-editor-")), "--remote-debugging-pipe",
  "about:blank"];
if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
const chrome = spawn("chromium", args, {stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"]});
const timer = setTimeout(() => fail("timed out"), 60000);

let next = 1, buffer = "";
const waiting = new Map(), listeners = [];
chrome.stdio[4].on("data", d => {
  buffer += d.toString("utf8");
  let end;
  while ((end = buffer.indexOf("\0")) >= 0) {
    const m = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (m.id && waiting.has(m.id)) { const [ok, ko] = waiting.get(m.id); waiting.delete(m.id); m.error ? ko(new Error(m.error.message)) : ok(m.result); }
    else for (const l of listeners) l(m);
  }
});
function send(method, params = {}, sessionId) {
  const id = next++;
  chrome.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + "\0");
  return new Promise((ok, ko) => waiting.set(id, [ok, ko]));
}
function fail(why) { console.error("editor-shots: " + why); chrome.kill(); process.exit(1); }
const sleep = ms => new Promise(r => setTimeout(r, ms));

const {targetId} = await send("Target.createTarget", {url: "about:blank"});
const {sessionId} = await send("Target.attachToTarget", {targetId, flatten: true});
const s = (m, p) => send(m, p, sessionId);
let promptAnswer = "";
listeners.push(m => {
  if (m.method === "Page.javascriptDialogOpening")
    s("Page.handleJavaScriptDialog", {accept: true, promptText: promptAnswer});
});
await s("Page.enable");
async function view(width, height, scale = 1, mobile = false) {
  await s("Emulation.setDeviceMetricsOverride", {width, height, deviceScaleFactor: scale, mobile});
}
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
  const {data} = await s("Page.captureScreenshot", {format: "png", captureBeyondViewport: false});
  writeFileSync(join(out, name + ".png"), Buffer.from(data, "base64"));
  console.log("editor-shots: " + join(out, name + ".png"));
}
async function typeInto(id, text) {
  await js(`(() => { const e = document.getElementById(${JSON.stringify(id)}); e.focus(); e.select && e.select(); })()`);
  await s("Input.insertText", {text});
}
async function key(k, code) {
  await s("Input.dispatchKeyEvent", {type: "keyDown", key: k, code, windowsVirtualKeyCode: code === "Enter" ? 13 : 9, text: k === "Enter" ? "\r" : undefined});
  await s("Input.dispatchKeyEvent", {type: "keyUp", key: k, code, windowsVirtualKeyCode: code === "Enter" ? 13 : 9});
}
const status = () => js(`document.getElementById("komunikat").textContent`);

await view(1280, 900);
await s("Page.navigate", {url});
await until(`document.querySelectorAll("#zestaw option").length > 0 && document.querySelectorAll("#lista li").length > 0`, "the game's set");
await shot("laptop-default-set");

promptAnswer = "Wesele Ani";
await js(`document.getElementById("nowy").click()`);
await until(`document.getElementById("zestaw").value === "Wesele Ani" && document.getElementById("komunikat").textContent.includes("Utworzono")`, "the new set");

await typeInto("pytanie", "Jak ma na imię panna młoda, która dziś wychodzi za mąż?");
await typeInto("oA", "Ania");
await typeInto("oB", "Katarzyna Maria Wiśniewska-Kowalczyk z domu Nowakowska");
await typeInto("oC", "Basia");
await typeInto("oD", "Zosia");
await until(`document.getElementById("uwagi").textContent.includes("odpowiedź B ma")`, "the fit warning");
await shot("laptop-fit-warning");
// Tab goes on from B to C.
await js(`document.getElementById("oB").focus()`);
await key("Tab", "Tab");
if (await js(`document.activeElement.id`) !== "oC") fail("Tab from answer B did not reach answer C");

await js(`document.getElementById("oB").focus()`);
await key("Enter", "Enter");
await until(`document.getElementById("komunikat").textContent.includes("popraw najpierw")`, "the refusal of a question that does not fit");
const refused = await status();
await typeInto("oB", "Kasia");
await key("Enter", "Enter");
await until(`document.getElementById("komunikat").textContent.includes("Zapisano pytanie")`, "the save");

await s("Page.reload");
await sleep(300);
await until(`document.querySelectorAll("#zestaw option").length > 1`, "the page after reloading");
await js(`(() => { const z = document.getElementById("zestaw"); z.value = "Wesele Ani"; z.onchange(); })()`);
await until(`document.getElementById("lista").textContent.includes("Jak ma na imię panna młoda, która dziś wychodzi za mąż?")`, "the saved question after reloading");
await js(`document.querySelector("#lista li button").click()`);
await until(`document.getElementById("oB").value === "Kasia"`, "the question in the form");
await sleep(600);
await shot("laptop-after-reload");

await view(390, 844, 2, true);
await sleep(400);
await shot("phone-top");
await js(`document.getElementById("forma").scrollIntoView()`);
await sleep(600);
await shot("phone-form");

console.log("editor-shots: refused with: " + refused.split("\n")[0]);
console.log("editor-shots: all steps passed");
clearTimeout(timer);
chrome.kill();
process.exit(0);
