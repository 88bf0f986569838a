// Audio files the media suites play: made by ffmpeg, not checked in.
import { execFileSync } from 'node:child_process';

/** Six seconds of a 440 Hz tone at `path`, in the format its extension names. */
export function makeTone(path: string): void {
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'sine=frequency=440:duration=6', path]);
}
