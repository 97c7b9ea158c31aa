// The qualifying round seen from a phone in headless Chromium (through its debugging pipe) and
// on the television (screenshots of the X display), with four more phones answering by curl
// from their own loopback addresses. Usage: node qualifying-shots.mjs AUDIENCE OUT WORK HOST
import {execFileSync} from "node:child_process";
import {join} from "node:path";
import {start} from "./chromium.mjs";

const [aud, out, work, host] = process.argv.slice(2);
const {s, js, until, shot, view, sleep, close} = await start("qualifying-shots", out, 90000);
await view(390, 844, 1, true);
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
close();
