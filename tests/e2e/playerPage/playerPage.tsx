// The player dock on a page of its own, served on the host's origin by the
// suites so that it reaches the real host: a few Library-like rows, a text
// field, and the store connected to tracks the test gives.
import '../../../interface/theme/tokens.css';
import '../../../interface/kit/kit.css';
import './playerPage.css';
import { useSyncExternalStore } from 'react';
import { createRoot } from 'react-dom/client';
import { PlayerDock } from '../../../interface/player/PlayerDock';
import { installWindowsFonts } from '../../../interface/shell/fonts';
import { playerStore, type LoadedTrack } from '../../../interface/player/playerStore';
import { usePlayerShortcuts } from '../../../interface/player/usePlayerShortcuts';

interface PageTrack extends LoadedTrack {
  id: string;
}

declare global {
  interface Window {
    playerPage: {
      store: typeof playerStore;
      notices: string[];
      shown: string[];
      found: string[];
      setTracks(tracks: PageTrack[], selected?: string | null): void;
    };
  }
}

let tracks: PageTrack[] = [];
let selected: string | null = null;
const listeners = new Set<() => void>();

window.playerPage = {
  store: playerStore,
  notices: [],
  shown: [],
  found: [],
  setTracks(next, nextSelected = null) {
    tracks = next;
    selected = nextSelected;
    playerStore.setQueue(
      next.map((track) => track.id),
      (id) => next.some((track) => track.id === id && track.versions.length > 0),
      (id) => next.find((track) => track.id === id)?.title ?? null,
    );
    for (const listener of listeners) listener();
  },
};

playerStore.connect({
  load: (id) => tracks.find((track) => track.id === id) ?? null,
  toast: (text) => window.playerPage.notices.push(text),
});

function Page() {
  const shownTracks = useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => tracks,
  );
  usePlayerShortcuts(() => selected);
  return (
    <main className="player-page" tabIndex={-1}>
      <input className="kit-input" data-testid="text" aria-label="Notes" />
      <div className="player-page-rows">
        {shownTracks.map((track) => (
          <div key={track.id} className="track-row" data-track-id={track.id} role="button" tabIndex={0}>
            {track.title}
          </div>
        ))}
      </div>
      <PlayerDock
        onShowTrack={(id) => window.playerPage.shown.push(id)}
        onFindFile={(id) => window.playerPage.found.push(id)}
      />
    </main>
  );
}

installWindowsFonts();
createRoot(document.getElementById('root')!).render(<Page />);
