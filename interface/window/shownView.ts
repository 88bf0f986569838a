// Which view the main window shows, and which list of the Library.
export type MainView = 'lib' | 'wip' | 'rel' | 'dash';

/** "all", a list id, or the pseudo list of tracks without a list. */
export type ActiveList = string;
export const ALL_TRACKS = 'all';
export const UNFILED = 'unfiled';
