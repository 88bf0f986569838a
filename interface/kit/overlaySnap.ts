// Dialogs, menus, popovers and panels land at fractional positions at
// fractional display scales, which blurs every one-pixel border inside them.
// This nudges their boxes back onto whole device pixels. The root selectors
// are a contract with the areas that draw such overlays.
import { edgeNudge, snappingApplies } from './pixelGrid';

const ROOTS = [
  '[role=dialog]',
  '[role=menu]',
  '[role=listbox]',
  '.le-modal',
  '.facet-popover',
  '.cols-popover',
  '.move-menu',
  '.spop',
  '.cmenu',
  'aside.panel',
  '.sm-actions-grid',
  '.ip-view',
].join(', ');

const INTERACTIVE = 'button, a, label, summary, [role=menuitem], [role=option], [role=tab], [role=button], [role=row], [tabindex], option';
const MOVING = /transform|translate|scale|rotate/;
const LAYOUT_PROPERTIES = /^(transform|translate|scale|rotate|top|left|right|bottom|inset|margin|padding|width|height|grid|flex|font|all)/;
const SKIP_SIZE = 4;
const DRIFT = 0.02;

interface Nudge {
  element: HTMLElement;
  how: 'offset' | 'margin';
  madeRelative: boolean;
  dx: number;
  dy: number;
}

const nudgedByRoot = new Map<HTMLElement, Nudge[]>();
// Layout positions are themselves rounded, so a nudge can miss the grid by a
// hair again; a root is redone for a failed check only this often in a row.
const CHECK_REDOS = 2;
const checkRedos = new Map<HTMLElement, number>();
let frame: number | null = null;
let redoAll = false;
const rootsToRedo = new Set<HTMLElement>();
const rootsToResnap = new Set<HTMLElement>();
const rootsToCheck = new Set<HTMLElement>();
// Attributes that carry a control's value, not its look: a change to one, like
// a change of text, can move boxes but cannot change how one is nudged.
const VALUE_ATTRIBUTES = new Set(['value', 'max', 'min', 'aria-valuenow', 'aria-valuetext']);

function ratio(): number {
  const value = window.devicePixelRatio;
  return Number.isFinite(value) && value > 0 ? value : 1;
}

function undo(nudge: Nudge): void {
  const style = nudge.element.style;
  if (nudge.how === 'offset') {
    style.top = '';
    style.left = '';
    if (nudge.madeRelative) style.position = '';
  } else {
    style.marginTop = '';
    style.marginLeft = '';
  }
}

function undoRoot(root: HTMLElement): void {
  for (const nudge of nudgedByRoot.get(root) ?? []) undo(nudge);
  nudgedByRoot.delete(root);
  candidatesByRoot.delete(root);
}

function shown(style: CSSStyleDeclaration): boolean {
  return style.display !== 'none' && style.display !== 'contents' && style.visibility !== 'hidden';
}

function visible(element: Element): boolean {
  return shown(getComputedStyle(element));
}

function currentRoots(): HTMLElement[] {
  return [...document.querySelectorAll<HTMLElement>(ROOTS)].filter(
    (root) => visible(root) && !root.parentElement?.closest(ROOTS) && !root.querySelector('.ip-item.is-carried'),
  );
}

function worthNudging(element: HTMLElement, style: CSSStyleDeclaration): boolean {
  if (element instanceof HTMLImageElement || element instanceof SVGElement || element.matches('input, select, textarea')) return true;
  if (element.matches(INTERACTIVE)) return true;
  if (style.backgroundColor !== 'rgba(0, 0, 0, 0)' && style.backgroundColor !== 'transparent') return true;
  if (style.backgroundImage !== 'none' || style.boxShadow !== 'none') return true;
  return ['Top', 'Right', 'Bottom', 'Left'].some((side) => Number.parseFloat(style.getPropertyValue(`border-${side.toLowerCase()}-width`)) > 0);
}

function underMotion(element: Element): boolean {
  return element.getAnimations({ subtree: false }).some((animation) => {
    const effect = animation.effect as KeyframeEffect | null;
    return effect?.getKeyframes().some((frame) => Object.keys(frame).some((key) => MOVING.test(key))) ?? false;
  });
}

function plainTranslation(transform: string): boolean {
  if (transform === 'none') return true;
  const matrix = /^matrix\(([^)]+)\)$/.exec(transform);
  if (!matrix) return false;
  const [a, b, c, d] = matrix[1].split(',').map(Number);
  return a === 1 && b === 0 && c === 0 && d === 1;
}

function ownZoom(style: CSSStyleDeclaration): number {
  const value = Number.parseFloat(style.zoom || '1');
  return Number.isFinite(value) && value > 0 ? value : 1;
}

function zoomOf(element: HTMLElement | null): number {
  let zoom = 1;
  for (let at = element; at; at = at.parentElement) zoom *= ownZoom(getComputedStyle(at));
  return zoom;
}

/** How a box can be moved without moving its neighbours, or null when it cannot. */
function nudgeWay(style: CSSStyleDeclaration): Pick<Nudge, 'how' | 'madeRelative'> | null {
  const unset = (value: string) => value === 'auto' || Number.parseFloat(value) === 0;
  if (style.position === 'static' || (style.position === 'relative' && unset(style.top) && unset(style.left))) {
    return { how: 'offset', madeRelative: style.position === 'static' };
  }
  if ((style.position === 'absolute' || style.position === 'fixed') && Number.parseFloat(style.marginTop) === 0 && Number.parseFloat(style.marginLeft) === 0) {
    return { how: 'margin', madeRelative: false };
  }
  return null;
}

/**
 * A nudge moved on by a further miss, brought back within half a device pixel
 * of the box's own place: the same nudge a fresh measure would give.
 */
function movedOn(nudge: number, miss: number, scale: number, zoom: number): number {
  const total = nudge + miss;
  const pixel = scale * zoom;
  return total - Math.round(total * pixel) / pixel;
}

/** A box whose styles make it worth keeping on the grid, wherever it lands. */
interface Candidate {
  element: HTMLElement;
  zoom: number;
  way: Pick<Nudge, 'how' | 'madeRelative'> | null;
}

// By root, its candidates by depth, as its styles were at its last fresh
// measure: a change of text or of a value moves boxes but leaves them.
const candidatesByRoot = new Map<HTMLElement, Candidate[][]>();

/** The root's boxes worth nudging by depth, read from its styles, with no nudges in place. */
function candidates(root: HTMLElement): Candidate[][] {
  const depths: Candidate[][] = [];
  let depth: Array<{ element: HTMLElement; outerZoom: number }> = [{ element: root, outerZoom: zoomOf(root.parentElement) }];
  while (depth.length > 0) {
    const next: typeof depth = [];
    const found: Candidate[] = [];
    for (const { element, outerZoom } of depth) {
      const style = getComputedStyle(element);
      if (!shown(style) || underMotion(element)) continue;
      if (!plainTranslation(style.transform) && !element.classList.contains('lcd-layer')) continue;
      const zoom = outerZoom * ownZoom(style);
      if (worthNudging(element, style)) found.push({ element, zoom, way: nudgeWay(style) });
      for (const child of element.children) if (child instanceof HTMLElement) next.push({ element: child, outerZoom: zoom });
    }
    depths.push(found);
    depth = next;
  }
  return depths;
}

/**
 * Nudges the candidates onto the grid, keeping each nudge in KEPT that still
 * lands its box there and undoing the rest, so an unchanged dialog costs one
 * layout and no writes. KEPT is empty for a fresh measure.
 */
function snap(root: HTMLElement, depths: Candidate[][], kept: Map<HTMLElement, Nudge>): void {
  const scale = ratio();
  const nudges: Nudge[] = [];
  // Each box is measured after its ancestors were moved, so the nudges they
  // got are already in its position. A depth of the tree is measured whole
  // before its nudges are written: one layout per depth, not one per nudged
  // box, which a root redrawn many times a second cannot afford.
  for (const depth of depths) {
    const planned: Nudge[] = [];
    for (const { element, zoom, way } of depth) {
      const box = element.getBoundingClientRect();
      if (box.width < SKIP_SIZE || box.height < SKIP_SIZE) continue;
      const dx = edgeNudge(box.left, scale, zoom);
      const dy = edgeNudge(box.top, scale, zoom);
      const old = kept.get(element);
      kept.delete(element);
      if (old && dx === 0 && dy === 0) nudges.push(old);
      else if (old) planned.push({ ...old, dx: movedOn(old.dx, dx, scale, zoom), dy: movedOn(old.dy, dy, scale, zoom) });
      else if (way && (dx !== 0 || dy !== 0)) planned.push({ element, ...way, dx, dy });
    }
    // A kept nudge whose box became too small goes before the layout of the
    // next depth, which it moves.
    for (const { element } of depth) {
      const old = kept.get(element);
      if (old) undo(old);
      kept.delete(element);
    }
    planned.forEach(apply);
    nudges.push(...planned);
  }
  for (const old of kept.values()) undo(old);
  if (nudges.length > 0) nudgedByRoot.set(root, nudges);
  else nudgedByRoot.delete(root);
}

/** Measures the root afresh, from no nudges and its current styles. */
function redo(root: HTMLElement): void {
  undoRoot(root);
  const depths = candidates(root);
  candidatesByRoot.set(root, depths);
  snap(root, depths, new Map());
}

/** Measures the root's boxes again, with the nudges and styles it has, after its text or a value changed. */
function resnap(root: HTMLElement): void {
  const depths = candidatesByRoot.get(root);
  if (!depths || depths.some((depth) => depth.some(({ element }) => !root.contains(element)))) return redo(root);
  snap(root, depths, new Map((nudgedByRoot.get(root) ?? []).map((nudge) => [nudge.element, nudge])));
}

function apply({ element, how, madeRelative, dx, dy }: Nudge): void {
  if (how === 'offset') {
    if (madeRelative) element.style.position = 'relative';
    element.style.left = `${dx}px`;
    element.style.top = `${dy}px`;
  } else {
    element.style.marginLeft = `${dx}px`;
    element.style.marginTop = `${dy}px`;
  }
}

/** Whether every element last nudged in the root is still there and on the grid. */
function stillOnGrid(root: HTMLElement): boolean {
  const scale = ratio();
  return (nudgedByRoot.get(root) ?? []).every(({ element }) => {
    if (!element.isConnected || !root.contains(element)) return false;
    const box = element.getBoundingClientRect();
    return [box.left, box.top].every((edge) => Math.abs(edge * scale - Math.round(edge * scale)) < DRIFT);
  });
}

function snappedRoots(): HTMLElement[] {
  return [...new Set([...nudgedByRoot.keys(), ...candidatesByRoot.keys()])];
}

function pass(): void {
  frame = null;
  const all = redoAll;
  redoAll = false;
  const toRedo = new Set(rootsToRedo);
  const toResnap = new Set(rootsToResnap);
  const toCheck = new Set(rootsToCheck);
  rootsToRedo.clear();
  rootsToResnap.clear();
  rootsToCheck.clear();
  if (!snappingApplies(ratio())) {
    for (const root of snappedRoots()) undoRoot(root);
    return;
  }
  const roots = currentRoots();
  for (const root of snappedRoots()) if (!roots.includes(root)) undoRoot(root);
  for (const root of roots) {
    if (all || toRedo.has(root)) {
      checkRedos.delete(root);
      redo(root);
    } else if (toResnap.has(root)) {
      checkRedos.delete(root);
      resnap(root);
    } else if (toCheck.has(root) && !stillOnGrid(root)) {
      const times = checkRedos.get(root) ?? 0;
      if (times >= CHECK_REDOS) continue;
      checkRedos.set(root, times + 1);
      redo(root);
    }
  }
}

function schedule(): void {
  if (frame === null) frame = requestAnimationFrame(pass);
}

/**
 * The outermost overlay around `node`, or null. `known` keeps the answer per
 * element over one batch of changes: a batch's thousands of changes fall in a
 * few subtrees, so each element on their paths is matched once.
 */
function rootOf(node: Node | null, known = new Map<Element, HTMLElement | null>()): HTMLElement | null {
  const element = node instanceof Element ? node : (node?.parentElement ?? null);
  if (!element) return null;
  const kept = known.get(element);
  if (kept !== undefined) return kept;
  const root = rootOf(element.parentElement, known) ?? (element instanceof HTMLElement && element.matches(ROOTS) ? element : null);
  known.set(element, root);
  return root;
}

function containsRoot(node: Node): boolean {
  return node instanceof Element && (node.matches(ROOTS) || node.querySelector(ROOTS) !== null);
}

/**
 * Whether the change is to text or a control's value: no element came or
 * went, and none turned empty or stopped being so, which styles can match.
 */
function onlyContent(record: MutationRecord): boolean {
  if (record.type === 'attributes') return VALUE_ATTRIBUTES.has(record.attributeName ?? '');
  if (record.type === 'characterData') return record.oldValue !== '' && record.target.nodeValue !== '';
  const changed = [...record.addedNodes, ...record.removedNodes];
  const before = record.target.childNodes.length - record.addedNodes.length + record.removedNodes.length;
  return changed.every((node) => !(node instanceof Element)) && before > 0 && record.target.hasChildNodes();
}

let installed = false;

/** Keeps the page's overlays on whole device pixels, from now on. */
export function installOverlaySnap(): void {
  if (installed) return;
  installed = true;
  const everything = () => {
    redoAll = true;
    schedule();
  };
  const sizes = new ResizeObserver((entries) => {
    for (const entry of entries) if (entry.target instanceof HTMLElement) rootsToCheck.add(entry.target);
    schedule();
  });
  new MutationObserver((records) => {
    const known = new Map<Element, HTMLElement | null>();
    for (const record of records) {
      if (record.type === 'attributes' && (record.target === document.documentElement || record.target === document.body)) return everything();
      if (record.type === 'childList' && [...record.addedNodes, ...record.removedNodes].some(containsRoot)) {
        for (const node of record.addedNodes) if (node instanceof Element) node.querySelectorAll<HTMLElement>(ROOTS).forEach((root) => sizes.observe(root));
        record.addedNodes.forEach((node) => node instanceof HTMLElement && node.matches(ROOTS) && sizes.observe(node));
        return everything();
      }
      const root = rootOf(record.target, known);
      if (!root) continue;
      if (record.type === 'attributes' && record.attributeName === 'style') rootsToCheck.add(root);
      else if (onlyContent(record)) rootsToResnap.add(root);
      else rootsToRedo.add(root);
    }
    schedule();
  }).observe(document.documentElement, { attributes: true, childList: true, subtree: true, characterData: true, characterDataOldValue: true });
  const afterMotion = (event: Event) => {
    const name = (event as TransitionEvent).propertyName ?? '';
    const animated = event.type.startsWith('animation') || LAYOUT_PROPERTIES.test(name);
    const root = animated ? rootOf(event.target as Node) : null;
    if (root) {
      rootsToRedo.add(root);
      schedule();
    }
  };
  document.addEventListener('transitionend', afterMotion, true);
  document.addEventListener('animationend', afterMotion, true);
  window.addEventListener('resize', everything);
  void document.fonts?.ready.then(everything);
  document.querySelectorAll<HTMLElement>(ROOTS).forEach((root) => sizes.observe(root));
  everything();
}
