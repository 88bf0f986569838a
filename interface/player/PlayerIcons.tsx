// The player's marks, drawn in the text colour of the button that holds them.

const paths = {
  play: 'M8 5.5v13l10.5-6.5z',
  pause: 'M7 5h3.5v14H7zM13.5 5H17v14h-3.5z',
  previous: 'M6.5 5.5h2v13h-2zM18 5.5v13l-8.5-6.5z',
  next: 'M15.5 5.5h2v13h-2zM6 5.5v13l8.5-6.5z',
  close: 'M6.7 5.3 12 10.6l5.3-5.3 1.4 1.4-5.3 5.3 5.3 5.3-1.4 1.4-5.3-5.3-5.3 5.3-1.4-1.4 5.3-5.3-5.3-5.3z',
  loop: 'M7 8h9.2l-2-2 1.4-1.4L20 9l-4.4 4.4-1.4-1.4 2-2H7a2 2 0 0 0-2 2v1H3v-1a4 4 0 0 1 4-4zm10 8H7.8l2 2-1.4 1.4L4 15l4.4-4.4 1.4 1.4-2 2H17a2 2 0 0 0 2-2v-1h2v1a4 4 0 0 1-4 4z',
  sound: 'M4 9h3.5L12 5v14l-4.5-4H4zM15 8.5a5 5 0 0 1 0 7l-1.4-1.4a3 3 0 0 0 0-4.2zM17.6 6a8.5 8.5 0 0 1 0 12l-1.4-1.4a6.5 6.5 0 0 0 0-9.2z',
  muted: 'M4 9h3.5L12 5v14l-4.5-4H4zM14.6 9.4 16 8l2 2 2-2 1.4 1.4-2 2 2 2L20 14.8l-2-2-2 2-1.4-1.4 2-2z',
  chevron: 'M7.4 9.6 12 14.2l4.6-4.6L18 11l-6 6-6-6z',
  wave: 'M3 11h2v2H3zM7 8h2v8H7zM11 5h2v14h-2zM15 9h2v6h-2zM19 11h2v2h-2z',
} as const;

export type PlayerIconName = keyof typeof paths;

export function PlayerIcon({ name }: { name: PlayerIconName }) {
  return (
    <svg className="ply-icon" viewBox="0 0 24 24" aria-hidden="true" focusable="false">
      <path d={paths[name]} fill="currentColor" />
    </svg>
  );
}

/** The spinner of a file that is opening. */
export function PlayerSpinner() {
  return <span className="ply-spinner" aria-hidden="true" />;
}
