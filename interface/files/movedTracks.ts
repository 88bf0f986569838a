// Tracks whose folders are gone while their drive is connected.

export function isFilesMoved(track: { filesState?: string | null }): boolean {
  return track.filesState === 'moved';
}

export function countMovedTracks(tracks: readonly { filesState?: string | null }[]): number {
  return tracks.filter(isFilesMoved).length;
}
