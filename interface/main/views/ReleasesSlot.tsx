// Where the Releases view mounts; it reads the window through useMainWindow.
export function ReleasesSlot() {
  return <div className="pq-view-empty" data-view="rel" />;
}
