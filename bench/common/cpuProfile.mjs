// A CPU profile of a Chromium page over part of a benchmark, through the
// DevTools protocol, summed up as the functions that spent the most time
// themselves: where a figure's time goes.

/** Starts sampling `page` (a playwright-core page) every `intervalUs`; answers the session to stop. */
export async function startProfile(page, intervalUs = 500) {
  const session = await page.context().newCDPSession(page);
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: intervalUs });
  await session.send('Profiler.start');
  return session;
}

/** Stops the profile and answers its `top` functions by self time, as printable lines. */
export async function stopProfile(session, top = 25) {
  const { profile } = await session.send('Profiler.stop');
  await session.detach();
  return profileLines(profile, top);
}

/**
 * Profiles the spans `page` names with console.profile(title) and
 * console.profileEnd(title); answers a function that gives each finished
 * span's `top` lines, by title.
 */
export async function profileSpans(page, intervalUs = 500, top = 25) {
  const session = await page.context().newCDPSession(page);
  const spans = new Map();
  session.on('Profiler.consoleProfileFinished', ({ title, profile }) => spans.set(title, profileLines(profile, top)));
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: intervalUs });
  return () => spans;
}

/** A CPU profile's `top` functions by self time, as printable lines. */
function profileLines(profile, top) {
  const selfUs = new Map();
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const deltas = profile.timeDeltas ?? [];
  profile.samples.forEach((id, at) => {
    const { callFrame } = nodes.get(id);
    const file = callFrame.url.slice(callFrame.url.lastIndexOf('/') + 1);
    const key = `${callFrame.functionName || '(anonymous)'} ${file}:${callFrame.lineNumber + 1}`;
    selfUs.set(key, (selfUs.get(key) ?? 0) + (deltas[at + 1] ?? 0));
  });
  const totalUs = [...selfUs.values()].reduce((sum, us) => sum + us, 0);
  return [
    `profile: ${(totalUs / 1000).toFixed(0)} ms sampled`,
    ...[...selfUs.entries()]
      .sort((a, b) => b[1] - a[1])
      .slice(0, top)
      .map(([key, us]) => `  ${(us / 1000).toFixed(0).padStart(7)} ms  ${key}`),
  ];
}
