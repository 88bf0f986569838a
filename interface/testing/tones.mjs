// Audio files for suites and benchmarks, written by ffmpeg from a generated
// signal (its lavfi source), the format following the file's extension.
//   usage: node interface/testing/tones.mjs FILE SOURCE [FFMPEG OUTPUT OPTIONS…]
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

/** A sine of `frequency` Hz lasting `seconds`, as an ffmpeg lavfi source. */
export function sineSource(frequency, seconds) {
  return `sine=frequency=${frequency}:duration=${seconds}`;
}

/** Writes `source` to `path` with the output options given. Throws ffmpeg's failure. */
export function writeTone(path, source = sineSource(440, 6), outputOptions = []) {
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', source, ...outputOptions, path], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [path, source, ...outputOptions] = process.argv.slice(2);
  if (!path || !source) {
    console.error('usage: node interface/testing/tones.mjs FILE SOURCE [FFMPEG OUTPUT OPTIONS…]');
    process.exit(2);
  }
  writeTone(path, source, outputOptions);
}
