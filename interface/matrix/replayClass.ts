// A class whose animation plays again each time it is put on, even on an
// element that carries it already: taken off, laid out, then put back.

/** Plays the animation of `name` on `element` from its start. Forces a layout. */
export function replayClass(element: Element, name: string): void {
  element.classList.remove(name);
  void (element as HTMLElement).offsetWidth;
  element.classList.add(name);
}
