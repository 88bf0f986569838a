// Sequential command round trips from a page: through the desktop shell's
// script message handler, the browser shell's /ipc WebSocket, or a plain
// WebSocket echo (the page as measure.mjs serves it). Every answer's arrival
// is marked; the figures are in microseconds.
const WARM_UP = 500;
// WebKit's clock moves in whole milliseconds: there, calls are timed in blocks.
const BLOCK = 20;
const params = new URLSearchParams(location.search);
const rounds = Number(params.get('rounds') || 10000);
const pending = new Map();
let nextId = 1;

function receive(message) {
  const settle = pending.get(message.id);
  if (!settle) return;
  pending.delete(message.id);
  settle(message);
}

function openTransport() {
  if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc) {
    window.__quillmarDispatch = receive;
    const handler = window.webkit.messageHandlers.ipc;
    return Promise.resolve({kind: 'desktop', send: (text) => handler.postMessage(text)});
  }
  const echo = location.pathname.endsWith('/echo.html');
  const socket = new WebSocket(`ws://${location.host}${echo ? '/echo' : '/ipc?window=main'}`);
  socket.onmessage = (event) => receive(JSON.parse(event.data));
  return new Promise((resolve, reject) => {
    socket.onopen = () => resolve({kind: echo ? 'echo' : 'browser', send: (text) => socket.send(text)});
    socket.onerror = () => reject(new Error('socket failed'));
  });
}

function call(transport, cmd, args = {}) {
  return new Promise((resolve) => {
    const id = nextId++;
    pending.set(id, resolve);
    transport.send(JSON.stringify({id, cmd, args}));
  });
}

// The smallest step performance.now() takes here: browsers coarsen it.
function timerStep() {
  let step = Infinity;
  for (let i = 0; i < 200; i++) {
    const a = performance.now();
    let b = performance.now();
    while (b === a) b = performance.now();
    step = Math.min(step, b - a);
  }
  return step * 1000;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

// Statistics of the gaps between marks `step` apart, per call, in µs.
function spread(marks, step) {
  const gaps = [];
  for (let i = step; i < marks.length; i += step) gaps.push(((marks[i] - marks[i - step]) * 1000) / step);
  gaps.sort((a, b) => a - b);
  return {median: Math.round(percentile(gaps, 0.5)), p99: Math.round(percentile(gaps, 0.99))};
}

async function measure(transport) {
  const started = Date.now();
  const first = await call(transport, 'plugin:app|version');
  const firstAnsweredAt = Date.now();
  for (let i = 0; i < WARM_UP; i++) await call(transport, 'plugin:app|version');
  // marks[i]: when the i-th answer came (marks[0]: the start).
  const marks = new Float64Array(rounds + 1);
  marks[0] = performance.now();
  for (let i = 1; i <= rounds; i++) {
    await call(transport, 'plugin:app|version');
    marks[i] = performance.now();
  }
  const single = spread(marks, 1), block = spread(marks, BLOCK);
  return {
    transport: transport.kind,
    rounds,
    medianUs: single.median,
    p99Us: single.p99,
    blockSize: BLOCK,
    blockMedianUs: block.median,
    blockP99Us: block.p99,
    meanUs: Math.round(((marks[rounds] - marks[0]) * 1000) / rounds),
    timerStepUs: Math.round(timerStep()),
    firstAnswer: 'ok' in first ? first.ok : first.err,
    scriptStartedAt: started,
    firstAnsweredAt,
  };
}

async function report(transport, result) {
  document.getElementById('out').textContent = JSON.stringify(result, null, 2);
  window.__benchResult = result;
  // The desktop shell has no driver to read the page: the result goes to the log.
  if (transport.kind === 'desktop') {
    await call(transport, 'ui_log', {level: 'warn', message: 'bench ipc ' + JSON.stringify(result)});
    await call(transport, 'plugin:window|close');
  }
}

openTransport()
  .then(async (transport) => report(transport, await measure(transport)))
  .catch((error) => { window.__benchResult = {error: String(error)}; });
