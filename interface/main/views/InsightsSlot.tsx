// Where the Insights view mounts; it reads the window through useMainWindow.
export function InsightsSlot() {
  return <div className="pq-view-empty" data-view="dash" />;
}
