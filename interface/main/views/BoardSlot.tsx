// Where the In progress board mounts; it reads the window through useMainWindow.
export function BoardSlot() {
  return <div className="pq-view-empty" data-view="wip" />;
}
