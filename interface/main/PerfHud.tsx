// Perf mode's corner readout: rows shown, DOM nodes (sampled every 2 s), the
// last render commit and the last catalogue load.
import { Profiler, useEffect, useRef, useState, type ReactNode } from 'react';
import { translate } from '../i18n';
import { readStored } from '../shell/storage';

const SAMPLE_MS = 2000;

export function perfModeOn(search: string = location.search): boolean {
  return new URLSearchParams(search).has('perf') || readStored('pq.perf') === '1';
}

export interface LoadFigure {
  ms: number;
  rows: number;
}

export function PerfHud({ rowsShown, lastLoad, lastCommitMs }: { rowsShown: number; lastLoad: LoadFigure | null; lastCommitMs(): number | null }) {
  const [sample, setSample] = useState(() => ({ nodes: document.getElementsByTagName('*').length, commit: lastCommitMs() }));
  useEffect(() => {
    const timer = setInterval(() => setSample({ nodes: document.getElementsByTagName('*').length, commit: lastCommitMs() }), SAMPLE_MS);
    return () => clearInterval(timer);
  }, [lastCommitMs]);
  return (
    <div className="pq-perf" aria-hidden="true">
      <span>{translate('rows {n}', { n: rowsShown })}</span>
      <span>{translate('nodes {n}', { n: sample.nodes })}</span>
      <span>{translate('commit {ms} ms', { ms: sample.commit === null ? '—' : sample.commit.toFixed(1) })}</span>
      <span>{lastLoad ? translate('load {ms} ms · {rows} rows', { ms: Math.round(lastLoad.ms), rows: lastLoad.rows }) : translate('load —')}</span>
    </div>
  );
}

/** Measures the commits of its children while perf mode is on; answers the reader of the last one. */
export function usePerfCommits(): { onRender(ms: number): void; lastCommitMs(): number | null } {
  const last = useRef<number | null>(null);
  const [reader] = useState(() => ({
    onRender: (ms: number) => {
      last.current = ms;
    },
    lastCommitMs: () => last.current,
  }));
  return reader;
}

export function PerfProfiler({ on, onRender, children }: { on: boolean; onRender(ms: number): void; children: ReactNode }) {
  if (!on) return <>{children}</>;
  return (
    <Profiler id="main" onRender={(_id, _phase, actualMs) => onRender(actualMs)}>
      {children}
    </Profiler>
  );
}
