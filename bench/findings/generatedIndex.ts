// The generated place indexes the findings benchmarks read, in Node and in the page.
import type { IndexedFileOut, PlaceIndexOut } from '../../interface/scan/records';

const FIRST = ['Night', 'Moon', 'Sunset', 'Golden', 'Silver', 'Broken', 'Quiet', 'Wild', 'Neon', 'Ocean'];
const SECOND = ['Drive', 'Song', 'Groove', 'River', 'Hills', 'Dream', 'Lights', 'Road', 'Storm', 'Garden'];
const THIRD = ['Alpha', 'Bravo', 'Delta', 'Echo', 'Gamma', 'Kappa', 'Lambda', 'Sigma', 'Tango', 'Zulu'];
const FOURTH = ['North', 'South', 'East', 'West', 'Upper', 'Lower', 'Inner', 'Outer', 'Middle', 'Far'];
const CUTS = ['', ' 30s', ' 60s', ' Loop', ' Instrumental'];
const STEMS = ['Kick', 'Snare', 'Bass', 'Pad', 'Lead', 'Vox', 'FX', 'Hats', 'Perc', 'Synth'];

function titleOf(n: number): string {
  return `${FIRST[n % 10]} ${SECOND[Math.floor(n / 10) % 10]} ${THIRD[Math.floor(n / 100) % 10]} ${FOURTH[Math.floor(n / 1000) % 10]}`;
}

/** 10,000 (or `tracks`) track folders of ten renders and a project, each with a Stems folder of ten stems. */
export function generatedIndex(root: string, tracks = 10_000): PlaceIndexOut {
  const audio: IndexedFileOut[] = [];
  const projects: string[] = [];
  for (let n = 0; n < tracks; n += 1) {
    const title = titleOf(n);
    const folder = `${root}/Album ${String(Math.floor(n / 100)).padStart(3, '0')}/${title}`;
    for (const cut of CUTS) {
      for (const extension of ['wav', 'mp3']) audio.push({ path: `${folder}/${title}${cut}.${extension}`, size: 40_000_000, mtime: 1_700_000_000 + n });
    }
    for (const stem of STEMS) audio.push({ path: `${folder}/Stems/${title} ${stem}.wav`, size: 20_000_000, mtime: 1_700_000_000 + n });
    projects.push(`${folder}/${title}.als`);
  }
  const byPath = (a: { path: string }, b: { path: string }) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0);
  return { root, audio: audio.sort(byPath), projects: projects.sort(), archives: [] };
}

// One flat folder of titles with their cuts and a few two-title renders: the
// shape where a test of every title against every other shows.
export function flatIndex(root: string, titles: number): PlaceIndexOut {
  const audio: IndexedFileOut[] = [];
  for (let n = 0; n < titles; n += 1) {
    for (const cut of CUTS.slice(0, 3)) audio.push({ path: `${root}/All/${titleOf(n)}${cut}.wav`, size: 1, mtime: n });
    if (n % 50 === 0) audio.push({ path: `${root}/All/${titleOf(n)} x ${titleOf(n + 1)}.wav`, size: 1, mtime: n });
  }
  audio.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  return { root, audio, projects: [], archives: [] };
}

// One flat folder of titles, each beside its numbered copies and takes
// ("Title (2)", "Title 2"): the shape where asking the folder for each
// numbered name's namesake shows.
export function numberedFlatIndex(root: string, titles: number): PlaceIndexOut {
  const audio: IndexedFileOut[] = [];
  for (let n = 0; n < titles; n += 1) {
    for (const suffix of ['', ' (2)', ' (3)', ' 2']) audio.push({ path: `${root}/All/${titleOf(n)}${suffix}.wav`, size: 1, mtime: n });
  }
  audio.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  return { root, audio, projects: [], archives: [] };
}
