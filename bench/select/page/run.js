// The measured turns, the same in both shells: generate the catalogue, then
// select every status row TURNS times. The desktop page runs them on load and
// reports through the host's log; the browser run calls window.runSelect.
window.runSelect = async ({ query, turns }) => {
  const call = window.bridgeCall;
  const db = 'sqlite:pemdro-tracks.db';
  await call('plugin:sql|load', { db });
  const made = await window.generateCatalogue(call);
  const selectMs = [];
  const parseMs = [];
  let rows = 0;
  for (let turn = 0; turn < turns; turn++) {
    window.lastParseMs = 0;
    const started = performance.now();
    const answer = await call('plugin:sql|select', { db, query, values: [] });
    selectMs.push(performance.now() - started);
    parseMs.push(window.lastParseMs);
    rows = answer.length;
  }
  return { ...made, rows, selectMs, parseMs };
};

if (window.isDesktopShell) {
  window.addEventListener('load', async () => {
    const params = { query: 'SELECT * FROM track_platform_status', turns: 3 };
    let result;
    try {
      result = await window.runSelect(params);
    } catch (error) {
      result = { error: String(error) };
    }
    await window.bridgeCall('ui_log', { level: 'warn', message: 'bench select ' + JSON.stringify(result) });
  });
}
