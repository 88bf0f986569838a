// The smallest client of the browser shell's bridge: one WebSocket on the
// page's own origin (the launch token travels as a cookie), requests
// {id, cmd, args, window} answered by {id, ok} or {id, err}.
(() => {
  const socket = new WebSocket(`ws://${location.host}/ipc?window=main`);
  const opened = new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error('the bridge socket failed'));
  });
  const pending = new Map();
  let nextId = 1;
  socket.onmessage = (event) => {
    const arrived = performance.now();
    const message = JSON.parse(event.data);
    // How long the page spent reading the last answer's text.
    window.lastParseMs = performance.now() - arrived;
    const waiting = pending.get(message.id);
    if (!waiting) return;
    pending.delete(message.id);
    if ('err' in message) waiting.reject(new Error(message.err));
    else waiting.resolve(message.ok);
  };
  window.bridgeCall = async (cmd, args) => {
    await opened;
    const id = nextId++;
    return new Promise((resolve, reject) => {
      pending.set(id, { resolve, reject });
      socket.send(JSON.stringify({ id, cmd, args, window: 'main' }));
    });
  };
})();
