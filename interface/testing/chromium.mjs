// Debian's Chromium, headless, as the end-to-end suites and the benchmarks
// launch it: no sandbox (containers), no GPU, nothing fetched on its own, and
// audio allowed to play without a gesture.
import { chromium } from 'playwright-core';

export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
];

/** Launches it with these flags and `extraFlags`. */
export function launchChromium(extraFlags = []) {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: [...CHROMIUM_FLAGS, ...extraFlags] });
}
