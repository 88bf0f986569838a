import { describe, expect, it } from 'vitest';
import { collectFillTargets, type FillNode } from './collectFillTargets';

interface Node extends FillNode {
  name: string;
  children: Node[];
  parentElement: Node | null;
}

/** An element named `name` with attributes (a "class" of space-separated names) and children. */
function h(name: string, attributes: Record<string, string> = {}, ...children: Node[]): Node {
  const classes = new Set((attributes.class ?? '').split(' ').filter(Boolean));
  const node: Node = {
    name,
    children,
    parentElement: null,
    getAttribute: (key) => attributes[key] ?? null,
    hasAttribute: (key) => key in attributes,
    classList: { contains: (token) => classes.has(token) },
  };
  for (const child of children) child.parentElement = node;
  return node;
}

/** A field row as the card's rows are built: a kept label and a value. */
const row = (name: string, fill: string | null, ...value: Node[]) =>
  h(name, { 'data-fill-group': '', ...(fill === null ? {} : { 'data-fill': fill }) }, h(`${name}.label`, { 'data-fill-keep': '' }), h(`${name}.value`, { 'data-fill-value': '' }, ...value));

function smallCard(): Node {
  return h(
    'card',
    {},
    h('glow', { 'data-fill-glow': '' }),
    h('head', {}, h('title', { 'data-fill': 'Night Drive' }), h('meta', {}, h('swatch'), h('date', { 'data-fill': 'March 2024' }))),
    // A row whose value holds a target of its own: the inner one wins.
    row('desc', 'Warm synths', h('desc.text', { 'data-fill': 'Warm synths' })),
    // A row with only its value: the value element becomes the target.
    row('bpm', '120', h('bpm.plain')),
    row('empty', ''),
    // Words of a vocabulary row reach forms through the tag line.
    row('mood', 'Calm, Dark', h('picker', { 'data-vocabulary': 'mood' }, h('chip', { 'data-fill': 'Calm' }))),
    // A copy button fills for the element around it.
    h('status', {}, h('pill'), h('name', {}, h('alias'), h('copy', { class: 'kit-button kit-copy', 'data-fill': 'Nachtfahrt' }))),
    h('box', {}, h('corner', { class: 'kit-autotext-corner' }, h('copy2', { class: 'kit-copy', 'data-fill': 'Tags line' }))),
    h('footer', {}, h('delete')),
  );
}

const names = (nodes: readonly Node[]) => nodes.map((node) => node.name).sort();

describe('the Fill card’s targets', () => {
  const marking = collectFillTargets(smallCard());

  it('keeps the innermost targets with their texts', () => {
    expect(marking.targets.map(({ element, text }) => [element.name, text]).sort()).toEqual([
      ['box', 'Tags line'],
      ['bpm.value', '120'],
      ['date', 'March 2024'],
      ['desc.text', 'Warm synths'],
      ['name', 'Nachtfahrt'],
      ['title', 'Night Drive'],
    ]);
  });

  it('finds every row as a group', () => {
    expect(names(marking.groups)).toEqual(['bpm', 'desc', 'empty', 'mood']);
  });

  it('dims what holds no target and no kept element, never labels or the glow', () => {
    expect(names(marking.dimmed)).toEqual(['empty.value', 'footer', 'mood.value', 'pill', 'swatch']);
    for (const kept of ['desc.label', 'mood.label', 'empty.label', 'glow', 'alias']) expect(names(marking.dimmed)).not.toContain(kept);
  });

  it('dims every part of a card without values, the glow aside', () => {
    const bare = collectFillTargets(h('card', {}, h('glow', { 'data-fill-glow': '' }), h('a'), h('b', { 'data-fill': '  ' })));
    expect(bare.targets).toEqual([]);
    expect(names(bare.dimmed)).toEqual(['a', 'b']);
  });
});
