export type SideMode = 'fill' | 'focus';

/** Which window the page runs in; `mode` matters only to the side window. */
export interface WindowKind {
  window: 'main' | 'side';
  mode: SideMode;
}

/**
 * Reads the window kind from the page address's query: "window=side" is the
 * side window, anything else the main window; "mode=fill" starts the side
 * window in Fill, anything else in Focus.
 */
export function windowKind(query: string): WindowKind {
  const params = new URLSearchParams(query);
  return {
    window: params.get('window') === 'side' ? 'side' : 'main',
    mode: params.get('mode') === 'fill' ? 'fill' : 'focus',
  };
}
