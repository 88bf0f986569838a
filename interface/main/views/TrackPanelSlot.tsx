// Where the track card mounts in the details panel, for the selected track (or none while pinned).
export function TrackPanelSlot({ trackId }: { trackId: string | null }) {
  return <div className="pq-view-empty" data-track={trackId ?? undefined} />;
}
