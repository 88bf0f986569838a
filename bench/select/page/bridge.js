// The smallest client of either shell's bridge, as the interface's transport
// does it: requests {id, cmd, args, window} answered by {id, ok} or {id, err},
// or by {id, bulk: NAME} for a large answer, fetched once from the loopback
// endpoint and parsed with the engine's own JSON reader. In the desktop shell
// requests go up through the web view's message handler and messages come
// down through window.__quillmarDispatch; in a browser tab over a WebSocket.
(() => {
  const desktop = window.__QUILLMAR__ && window.webkit?.messageHandlers?.ipc ? window.__QUILLMAR__ : null;
  const pending = new Map();
  let nextId = 1;

  const bulkAddress = (name) =>
    desktop ? `${desktop.mediaOrigin}/bulk/${name}?token=${desktop.mediaToken}` : `${location.origin}/bulk/${name}`;

  async function receive(message) {
    if ('bulk' in message) {
      const response = await fetch(bulkAddress(message.bulk), { cache: 'no-store' });
      const started = performance.now();
      message = await response.json();
      // How long the page spent reading the last large answer's body.
      window.lastParseMs = performance.now() - started;
    }
    const waiting = pending.get(message.id);
    if (!waiting) return;
    pending.delete(message.id);
    if ('err' in message) waiting.reject(new Error(message.err));
    else waiting.resolve(message.ok);
  }

  let send;
  let opened = Promise.resolve();
  if (desktop) {
    window.__quillmarDispatch = (message) => void receive(message);
    send = (text) => window.webkit.messageHandlers.ipc.postMessage(text);
  } else {
    const socket = new WebSocket(`ws://${location.host}/ipc?window=main&bulk=1`);
    opened = new Promise((resolve, reject) => {
      socket.onopen = resolve;
      socket.onerror = () => reject(new Error('the bridge socket failed'));
    });
    socket.onmessage = (event) => void receive(JSON.parse(event.data));
    send = (text) => socket.send(text);
  }

  window.isDesktopShell = Boolean(desktop);
  window.bridgeCall = async (cmd, args) => {
    await opened;
    const id = nextId++;
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject });
      send(JSON.stringify({ id, cmd, args, window: 'main' }));
    });
  };
})();
