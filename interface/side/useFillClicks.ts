// Fill marking of the card: targets, groups and dimmed parts get their marks
// (in a stagger when fill turns on), the target under the pointer lights up,
// and a click pastes its text instead of doing what the card would.
import { useEffect, useRef, type RefObject } from 'react';
import { collectFillTargets, type FillMarking } from './collectFillTargets';

const STAGGER_MS = 650;
const STAGGER_CLEAR_MS = 1100;
const FLASH_MS = 700;

const MARKS = ['fill-target', 'fill-group', 'fill-dim', 'fill-hot', 'fill-pressed', 'fill-flash'];
// Presses here keep working while fill is on: zone toggles and "Edit".
const PASSES = '[data-fill-pass]';
const PRIMARY_PRESSES = ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click', 'dblclick'] as const;

function clearMarks(root: HTMLElement): void {
  for (const element of root.querySelectorAll<HTMLElement>(MARKS.map((mark) => `.${mark}`).join(','))) {
    element.classList.remove(...MARKS);
    element.style.removeProperty('transition-delay');
  }
}

/** Gives the marks; with `stagger` each waits in proportion to its height in the card. */
function applyMarks(root: HTMLElement, marking: FillMarking<HTMLElement>, stagger: boolean): void {
  clearMarks(root);
  const box = root.getBoundingClientRect();
  const delay = (element: HTMLElement) => {
    if (!stagger || box.height <= 0) return;
    const at = Math.min(Math.max((element.getBoundingClientRect().top - box.top) / box.height, 0), 1);
    element.style.transitionDelay = `${Math.round(at * STAGGER_MS)}ms`;
  };
  const mark = (element: HTMLElement, name: string) => {
    element.classList.add(name);
    delay(element);
  };
  for (const target of marking.targets) mark(target.element, 'fill-target');
  for (const group of marking.groups) mark(group, 'fill-group');
  for (const element of marking.dimmed) mark(element, 'fill-dim');
}

/**
 * While `on`, marks the card under `card` for pasting and turns its primary
 * clicks into pastes through `paste`, which answers whether the text went.
 * Context menus and keys keep working.
 */
export function useFillClicks(card: RefObject<HTMLElement>, on: boolean, paste: (text: string) => boolean | Promise<boolean>): void {
  const pasteRef = useRef(paste);
  pasteRef.current = paste;
  useEffect(() => {
    const root = card.current;
    if (!on || !root) return;
    let marking = collectFillTargets<HTMLElement>(root);
    const texts = () => new Map(marking.targets.map((target) => [target.element, target.text]));
    let textOf = texts();

    root.classList.add('fill-on');
    if (document.activeElement instanceof HTMLElement && root.contains(document.activeElement)) document.activeElement.blur();
    applyMarks(root, marking, true);
    const unstagger = window.setTimeout(() => {
      for (const element of root.querySelectorAll<HTMLElement>('[style*="transition-delay"]')) element.style.removeProperty('transition-delay');
    }, STAGGER_CLEAR_MS);

    // A change of the card's contents or fill texts marks again on the next frame.
    let frame = 0;
    const observer = new MutationObserver(() => {
      if (frame) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        marking = collectFillTargets<HTMLElement>(root);
        textOf = texts();
        applyMarks(root, marking, false);
      });
    });
    observer.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ['data-fill'] });

    const targetAt = (node: EventTarget | null): HTMLElement | null => {
      for (let at = node instanceof Element ? node : null; at && at !== root; at = at.parentElement) {
        if (at instanceof HTMLElement && textOf.has(at)) return at;
      }
      return null;
    };
    const groupAt = (node: EventTarget | null) => (node instanceof Element ? node.closest<HTMLElement>('.fill-group') : null);

    const clearHot = () => root.querySelectorAll('.fill-hot').forEach((element) => element.classList.remove('fill-hot'));
    const onPointerOver = (event: PointerEvent) => {
      clearHot();
      const target = targetAt(event.target);
      const group = groupAt(event.target);
      if (target) target.classList.add('fill-hot');
      if (group && root.contains(group)) {
        group.classList.add('fill-hot');
        for (const { element } of marking.targets) if (group.contains(element)) element.classList.add('fill-hot');
      }
    };

    const flashes = new Set<number>();
    const onPress = (event: MouseEvent) => {
      if (event.button !== 0) return;
      if (event.target instanceof Element && event.target.closest(PASSES)) return;
      event.preventDefault();
      event.stopPropagation();
      const target = targetAt(event.target);
      if (event.type === 'pointerdown' && target) target.classList.add('fill-pressed');
      if (event.type === 'pointerup' || event.type === 'click') root.querySelectorAll('.fill-pressed').forEach((element) => element.classList.remove('fill-pressed'));
      if (event.type !== 'click' || !target) return;
      const text = textOf.get(target);
      if (!text) return;
      void Promise.resolve(pasteRef.current(text)).then((went) => {
        if (!went || !target.isConnected) return;
        target.classList.add('fill-flash');
        const timer = window.setTimeout(() => {
          flashes.delete(timer);
          target.classList.remove('fill-flash');
        }, FLASH_MS);
        flashes.add(timer);
      });
    };

    root.addEventListener('pointerover', onPointerOver);
    root.addEventListener('pointerleave', clearHot);
    window.addEventListener('blur', clearHot);
    for (const type of PRIMARY_PRESSES) root.addEventListener(type, onPress, true);
    return () => {
      window.clearTimeout(unstagger);
      for (const timer of flashes) window.clearTimeout(timer);
      cancelAnimationFrame(frame);
      observer.disconnect();
      root.removeEventListener('pointerover', onPointerOver);
      root.removeEventListener('pointerleave', clearHot);
      window.removeEventListener('blur', clearHot);
      for (const type of PRIMARY_PRESSES) root.removeEventListener(type, onPress, true);
      root.classList.remove('fill-on');
      clearMarks(root);
    };
  }, [card, on]);
}
