// One hover tip for the whole page in place of the web view's native
// tooltips, and the link status line for elements that stand for a link or
// a path. Both elements are made on first use and made again if removed.
import { placeTip } from './tipPlacement';

const TIPPED = '[title], [data-tip]';
const QUIET_AFTER_PRESS_MS = 450;

let tipElement: HTMLElement | null = null;
let statusElement: HTMLElement | null = null;
let muted = false;
let unmuteTimer: ReturnType<typeof setTimeout> | null = null;
let tipped: HTMLElement | null = null;

function bodyElement(existing: HTMLElement | null, className: string, hidden: boolean): HTMLElement {
  if (existing?.isConnected) return existing;
  const element = document.createElement('div');
  element.className = className;
  if (hidden) element.setAttribute('aria-hidden', 'true');
  document.body.append(element);
  return element;
}

function tip(): HTMLElement {
  tipElement = bodyElement(tipElement, 'hover-tip', true);
  return tipElement;
}

export interface ShowTipOptions {
  align?: 'end' | null;
  side?: 'below' | null;
}

/** Shows the tip for a rectangle of the page, unless tips are muted. */
export function showTip(rect: { left: number; top: number; right: number; bottom: number }, text: string, options: ShowTipOptions = {}): void {
  if (muted) return;
  const element = tip();
  element.textContent = text;
  const size = element.getBoundingClientRect();
  const place = placeTip(rect, { width: size.width, height: size.height }, { width: window.innerWidth, height: window.innerHeight }, options);
  element.style.setProperty('--tip-x', `${place.x}px`);
  element.style.setProperty('--tip-y', `${place.y}px`);
  element.classList.toggle('below', place.below);
  element.classList.add('is-shown');
}

export function hideTip(): void {
  tipElement?.classList.remove('is-shown');
}

/** Mutes tips at once and hides the one shown. */
export function muteTips(): void {
  muted = true;
  if (unmuteTimer !== null) clearTimeout(unmuteTimer);
  unmuteTimer = null;
  hideTip();
}

/** Lets tips show again after a while. */
export function quietTips(milliseconds = QUIET_AFTER_PRESS_MS): void {
  if (unmuteTimer !== null) clearTimeout(unmuteTimer);
  unmuteTimer = setTimeout(() => {
    muted = false;
    unmuteTimer = null;
  }, milliseconds);
}

/** The element's title moves into its tip so the native tooltip never shows. */
function takeTitle(element: HTMLElement): void {
  const title = element.getAttribute('title');
  if (title === null) return;
  element.dataset.tipTitle = title;
  if (!element.hasAttribute('data-tip')) {
    element.dataset.tip = title;
    element.dataset.tipFromTitle = '';
  }
  element.removeAttribute('title');
}

function giveTitleBack(element: HTMLElement): void {
  const title = element.dataset.tipTitle;
  if (title === undefined) return;
  element.setAttribute('title', title);
  if (element.dataset.tipFromTitle !== undefined) delete element.dataset.tip;
  delete element.dataset.tipFromTitle;
  delete element.dataset.tipTitle;
}

function tipRect(element: HTMLElement): DOMRect {
  const anchorSelector = element.dataset.tipAnchor;
  const measured = (anchorSelector && element.closest<HTMLElement>(anchorSelector)) || element;
  const rect = measured.getBoundingClientRect();
  const clearSelector = element.dataset.tipClear;
  const cleared = clearSelector ? element.closest<HTMLElement>(clearSelector) : null;
  if (!cleared) return rect;
  const top = cleared.getBoundingClientRect().top;
  return new DOMRect(rect.left, top, rect.width, rect.bottom - top);
}

function leaveTipped(): void {
  if (tipped) giveTitleBack(tipped);
  tipped = null;
  hideTip();
}

function onPointerOver(event: PointerEvent): void {
  const target = event.target instanceof Element ? event.target : null;
  const found = target?.closest<HTMLElement>(TIPPED) ?? null;
  if (found === tipped) return;
  if (tipped) giveTitleBack(tipped);
  tipped = found;
  if (!found) return hideTip();
  takeTitle(found);
  const text = found.dataset.tip ?? '';
  if (text === '') return hideTip();
  const align = found.dataset.tipAlign === 'end' ? 'end' : null;
  const side = found.dataset.tipSide === 'below' ? 'below' : null;
  showTip(tipRect(found), text, { align, side });
}

function onPointerOut(event: PointerEvent): void {
  if (!tipped) return;
  const to = event.relatedTarget instanceof Node ? event.relatedTarget : null;
  if (to && tipped.contains(to)) return;
  leaveTipped();
}

// The link status line.

function statusLine(): HTMLElement {
  statusElement = bodyElement(statusElement, 'link-status', false);
  return statusElement;
}

function showLinkStatus(from: EventTarget | null): void {
  const holder = from instanceof Element ? from.closest<HTMLElement>('[data-link-status]') : null;
  const text = holder?.dataset.linkStatus ?? '';
  if (text === '') return hideLinkStatus();
  const line = statusLine();
  const main = document.querySelector('.pq-main');
  const left = (main?.getBoundingClientRect().left ?? 0) + 12;
  line.style.setProperty('--ls-left', `${left}px`);
  line.textContent = text;
  line.classList.add('is-shown');
}

function hideLinkStatus(): void {
  statusElement?.classList.remove('is-shown');
}

let installed = false;

/** Installs the tip and link status behaviour on the page, once. */
export function installHoverTips(): void {
  if (installed) return;
  installed = true;
  document.addEventListener('pointerover', (event) => {
    onPointerOver(event);
    showLinkStatus(event.target);
  });
  document.addEventListener('pointerout', (event) => {
    onPointerOut(event);
    const to = event.relatedTarget instanceof Element ? event.relatedTarget.closest('[data-link-status]') : null;
    if (!to) hideLinkStatus();
  });
  document.addEventListener('pointerdown', muteTips, true);
  document.addEventListener('pointerup', () => quietTips(), true);
  document.addEventListener('pointercancel', () => quietTips(), true);
  document.addEventListener('focusin', (event) => showLinkStatus(event.target));
  document.addEventListener('focusout', hideLinkStatus);
  document.addEventListener(
    'scroll',
    () => {
      leaveTipped();
      hideLinkStatus();
    },
    true,
  );
  window.addEventListener('blur', () => {
    leaveTipped();
    hideLinkStatus();
  });
}
