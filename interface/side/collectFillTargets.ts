// Which parts of the Fill card are paste targets, which stay as they are and
// which are dimmed. Works on any element tree with the DOM's shape, so the
// rules are tested without a page.
//
// Markup the card uses: `data-fill` carries a value; a copy button
// (`kit-copy`) carries its value for the element around it; `data-fill-group`
// marks a field row, whose `data-fill-value` child takes the row's text when
// nothing inside it is a target; `data-fill-keep` stays undimmed;
// `data-fill-glow` is the highlight layer; `data-vocabulary` holds words that
// reach upload forms through the tag line, not on their own.

export interface FillNode {
  readonly children: ArrayLike<FillNode>;
  readonly parentElement: FillNode | null;
  getAttribute(name: string): string | null;
  hasAttribute(name: string): boolean;
  readonly classList: { contains(token: string): boolean };
}

export interface FillTarget<T extends FillNode> {
  element: T;
  text: string;
}

export interface FillMarking<T extends FillNode> {
  targets: FillTarget<T>[];
  groups: T[];
  dimmed: T[];
}

const COPY_BUTTON = 'kit-copy';
const COPY_CORNER = 'kit-autotext-corner';

const childrenOf = <T extends FillNode>(node: T) => Array.from(node.children) as T[];

function contains(outer: FillNode, inner: FillNode): boolean {
  for (let at: FillNode | null = inner.parentElement; at; at = at.parentElement) if (at === outer) return true;
  return false;
}

/** The element a copy button fills for: the one around it, outside a corner wrapper. */
function copyHolder<T extends FillNode>(button: T): T | null {
  let holder = button.parentElement as T | null;
  if (holder?.classList.contains(COPY_CORNER)) holder = holder.parentElement as T | null;
  return holder;
}

function candidatesIn<T extends FillNode>(root: T): FillTarget<T>[] {
  const found: FillTarget<T>[] = [];
  const visit = (node: T) => {
    for (const child of childrenOf(node)) {
      if (child.hasAttribute('data-vocabulary')) continue;
      const text = child.getAttribute('data-fill')?.trim() ?? '';
      if (text !== '' && !child.hasAttribute('data-fill-group')) {
        const element = child.classList.contains(COPY_BUTTON) ? copyHolder(child) : child;
        if (element && element !== root && !found.some((entry) => entry.element === element)) found.push({ element, text });
      }
      visit(child);
    }
  };
  visit(root);
  return found;
}

function holdsVocabulary(node: FillNode): boolean {
  return Array.from(node.children).some((child) => child.hasAttribute('data-vocabulary') || holdsVocabulary(child));
}

function groupsIn<T extends FillNode>(root: T): T[] {
  const found: T[] = [];
  const visit = (node: T) => {
    for (const child of childrenOf(node)) {
      if (child.hasAttribute('data-fill-group')) found.push(child);
      visit(child);
    }
  };
  visit(root);
  return found;
}

/** The targets, groups and dimmed elements of the card under `root`. */
export function collectFillTargets<T extends FillNode>(root: T): FillMarking<T> {
  const candidates = candidatesIn(root);
  // Of nested targets only the innermost is kept.
  const targets = candidates.filter((outer) => !candidates.some((inner) => inner !== outer && contains(outer.element, inner.element)));
  const groups = groupsIn(root);
  for (const group of groups) {
    if (targets.some((target) => contains(group, target.element)) || holdsVocabulary(group)) continue;
    const text = group.getAttribute('data-fill')?.trim() ?? '';
    const value = childrenOf(group).find((child) => child.hasAttribute('data-fill-value'));
    if (text !== '' && value) targets.push({ element: value, text });
  }

  const targetSet = new Set(targets.map((target) => target.element));
  const dimmed: T[] = [];
  // Whether the subtree holds a target or a kept element; its other children are dimmed.
  const mark = (node: T): boolean => {
    if (targetSet.has(node) || node.hasAttribute('data-fill-keep')) return true;
    const children = childrenOf(node);
    const holds = children.map(mark);
    if (!holds.some(Boolean)) return false;
    children.forEach((child, index) => {
      if (!holds[index] && !child.hasAttribute('data-fill-glow')) dimmed.push(child);
    });
    return true;
  };
  if (!mark(root)) dimmed.push(...childrenOf(root).filter((child) => !child.hasAttribute('data-fill-glow')));
  return { targets, groups, dimmed };
}
