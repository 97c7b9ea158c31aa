// Drives the question editor's page in headless Chromium through its debugging pipe, as an
// author would: makes a set, types a question with an answer too long for its box, sees the
// warning, is refused, shortens it, saves with Enter, reloads and finds the question. Takes
// laptop and phone screenshots. Usage: node editor-shots.mjs URL OUTPUT-FOLDER
import {start} from "./chromium.mjs";

const [url, out] = process.argv.slice(2);
const {s, on, js, until, shot, view, sleep, fail, close} = await start("editor-shots", out);
let promptAnswer = "";
on(m => {
  if (m.method === "Page.javascriptDialogOpening")
    s("Page.handleJavaScriptDialog", {accept: true, promptText: promptAnswer});
});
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
close();
process.exit(0);
