// A checkbox that becomes checked replays its tick, unless motion is reduced.
import { prefersReducedMotion } from '../appearance/appearance';

const TICK_MS = 400;

/** Starts the document-wide listener; answers the function that stops it. */
export function startTickAnimation(doc: Document = document): () => void {
  const onChange = (event: Event) => {
    const box = event.target;
    if (!(box instanceof HTMLInputElement) || box.type !== 'checkbox' || !box.checked) return;
    if (prefersReducedMotion() || box.closest('.fd-pick')) return;
    box.classList.remove('is-ticked');
    // Read layout so that the class added again restarts the animation.
    void box.offsetWidth;
    box.classList.add('is-ticked');
    setTimeout(() => box.classList.remove('is-ticked'), TICK_MS);
  };
  doc.addEventListener('change', onChange, true);
  return () => doc.removeEventListener('change', onChange, true);
}
