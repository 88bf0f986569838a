// Drives the ipc benchmark: the same page (page/) makes sequential command
// round trips in the browser shell (headless Chromium), against a plain
// WebSocket echo on loopback (same Chromium), and in the desktop shell
// (WebKitGTK; needs a display). Prints the figures and the ratios.
//   usage: node measure.mjs QUILLMAR_BINARY WORK_DIR
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {WebSocketServer} from 'ws';
import {launchChromium, pageResult} from '../common/chromium.mjs';
import {freshHome, hostEnvironment, startHost} from '../common/host.mjs';

const [binary, work] = process.argv.slice(2);
if (!binary || !work) throw new Error('usage: node measure.mjs QUILLMAR_BINARY WORK_DIR');
const pageDir = join(dirname(fileURLToPath(import.meta.url)), 'page');
const RESULT_TIMEOUT_MS = 180_000;

// The desktop shell, its standard output's lines handed to `onLine` as they come.
function startDesktop(env, onLine) {
  const child = spawn(binary, [], {env, stdio: ['ignore', 'pipe', 'inherit']});
  let buffered = '';
  child.stdout.on('data', (chunk) => {
    buffered += chunk;
    let at;
    while ((at = buffered.indexOf('\n')) >= 0) {
      onLine(buffered.slice(0, at));
      buffered = buffered.slice(at + 1);
    }
  });
  return child;
}

function stop(child) {
  if (child.exitCode === null) child.kill('SIGKILL');
}

// The plain echo: serves the bench page as /echo.html and echoes every frame.
async function startEcho() {
  const files = {'/echo.html': ['text/html', 'index.html'], '/assets/bench.js': ['text/javascript', 'assets/bench.js']};
  const server = createServer((request, response) => {
    const file = files[new URL(request.url, 'http://x').pathname];
    if (!file) return response.writeHead(404).end();
    response.writeHead(200, {'Content-Type': file[0]}).end(readFileSync(join(pageDir, file[1])));
  });
  const sockets = new WebSocketServer({server, path: '/echo'});
  sockets.on('connection', (socket) => socket.on('message', (data) => socket.send(data.toString())));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/echo.html`, close: () => server.close()};
}

async function browserShell(browser) {
  const host = await startHost(binary, {home: freshHome(join(work, 'browser-home'))});
  try {
    return await pageResult(browser, host.pageAddress(), RESULT_TIMEOUT_MS);
  } finally {
    await host.stop();
  }
}

async function desktopShell() {
  const env = hostEnvironment(freshHome(join(work, 'desktop-home')), {display: true});
  let report, timer;
  const result = new Promise((resolve, reject) => {
    report = resolve;
    timer = setTimeout(() => reject(new Error('the desktop page gave no result')), RESULT_TIMEOUT_MS);
  });
  const startedAt = Date.now();
  const child = startDesktop(env, (line) => {
    const found = line.match(/ui: bench ipc (\{.*\})$/);
    if (found) report(JSON.parse(found[1]));
  });
  try {
    const figures = await result;
    return {...figures, startToFirstAnswerMs: figures.firstAnsweredAt - startedAt};
  } finally {
    clearTimeout(timer);
    stop(child);
  }
}

// Per call when the page's clock is fine enough, else per block of calls.
function figures(result) {
  const perCall = result.timerStepUs <= 10;
  return {
    median: perCall ? result.medianUs : result.blockMedianUs,
    p99: perCall ? result.p99Us : result.blockP99Us,
    mean: result.meanUs,
    note: perCall ? '' : `per block of ${result.blockSize} (page clock step ${result.timerStepUs} µs)`,
  };
}

function row(name, f) {
  return `${name.padEnd(26)}${String(f.median).padStart(10)}${String(f.p99).padStart(10)}${String(f.mean).padStart(10)}  ${f.note}`;
}

const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : 'n/a');

const browser = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
const echo = await startEcho();
// Echo and bridge take turns, and each keeps its better turn, so that a busy
// moment of the machine does not decide the ratio.
const better = (a, b) => (!a || b.meanUs < a.meanUs ? b : a);
let browserResult, echoResult, desktopResult;
try {
  for (let turn = 0; turn < 2; turn++) {
    echoResult = better(echoResult, await pageResult(browser, echo.url, RESULT_TIMEOUT_MS));
    browserResult = better(browserResult, await browserShell(browser));
  }
} finally {
  await browser.close();
  echo.close();
}
if (process.env.DISPLAY || process.env.WAYLAND_DISPLAY) desktopResult = await desktopShell();

const rounds = browserResult.rounds;
console.log(`ipc round trips: ${rounds} sequential calls of plugin:app|version, microseconds`);
console.log(`${'transport'.padEnd(26)}${'median'.padStart(10)}${'p99'.padStart(10)}${'mean'.padStart(10)}`);
const echoFigures = figures(echoResult), browserFigures = figures(browserResult);
console.log(row('websocket echo (Chromium)', echoFigures));
console.log(row('browser shell (Chromium)', browserFigures));
console.log(`ratio browser shell / echo: median ${ratio(browserFigures.median, echoFigures.median)}, ` +
  `p99 ${ratio(browserFigures.p99, echoFigures.p99)}, mean ${ratio(browserFigures.mean, echoFigures.mean)} (goal: within 1.5)`);
if (desktopResult) {
  const desktopFigures = figures(desktopResult);
  console.log(row('desktop shell (WebKitGTK)', desktopFigures));
  console.log(`ratio desktop shell / echo: median ${ratio(desktopFigures.median, echoFigures.median)}, ` +
    `mean ${ratio(desktopFigures.mean, echoFigures.mean)}`);
  console.log(`desktop shell: process start to first answered command ${desktopResult.startToFirstAnswerMs} ms (goal: under 400)`);
} else {
  console.log('desktop shell: skipped (no display; run under xvfb-run)');
}
