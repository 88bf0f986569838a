// The waveform's bars from the 1000 (peak, loudness) pairs of a file. Each
// bar covers at least 0.6 s of audio, so short files draw smooth shapes
// instead of single spikes.

/** The pairs each bar looks at: at least a bar's share, at least 0.6 s of audio. */
export function barWindow(pairs: number, bars: number, lengthSecs: number): number {
  return Math.max(pairs / bars, lengthSecs > 0 ? (pairs * 0.6) / lengthSecs : 0);
}

/** Bar heights from 0 to 1, mostly loudness with a little peak; none without peaks or bars. */
export function waveBars(peaks: Uint8Array | null, bars: number, lengthSecs: number): number[] {
  if (!peaks || peaks.length < 4 || bars <= 0) return [];
  const pairs = Math.floor(peaks.length / 2);
  let loudest = 1;
  let highest = 1;
  for (let at = 0; at < pairs; at += 1) {
    highest = Math.max(highest, peaks[2 * at]);
    loudest = Math.max(loudest, peaks[2 * at + 1]);
  }
  const window = barWindow(pairs, bars, lengthSecs);
  const width = Math.max(1, Math.round(window));
  const values: number[] = [];
  for (let bar = 0; bar < bars; bar += 1) {
    const centre = ((bar + 0.5) * pairs) / bars;
    const start = Math.min(Math.max(0, Math.round(centre - window / 2)), pairs - width);
    const end = Math.min(pairs, start + width);
    let peak = 0;
    let loudness = 0;
    for (let at = Math.max(0, start); at < end; at += 1) {
      peak = Math.max(peak, peaks[2 * at]);
      loudness = Math.max(loudness, peaks[2 * at + 1]);
    }
    values.push(Math.min(1, (0.72 * loudness) / loudest + (0.28 * peak) / highest));
  }
  return values;
}
