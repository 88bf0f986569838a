import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

const interfaceDir = join(import.meta.dirname, '..');

// Attributes a person reads or hears: their literal values must go through the translator.
const SHOWN_ATTRIBUTES = new Set(['placeholder', 'title', 'aria-label', 'aria-description', 'alt', 'label', 'tip']);

// Words that read the same in every language: the product's name and key caps.
const SAME_IN_EVERY_LANGUAGE = /^(quillmar|ctrl|alt|shift|esc|enter|tab|[a-z0-9]|f\d{1,2})$/i;

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return ['public', 'testing'].includes(entry.name) ? [] : sourceFiles(path);
    return /\.tsx$/.test(entry.name) && !/\.test\.tsx$/.test(entry.name) ? [path] : [];
  });
}

function isWording(text: string): boolean {
  const words = text.match(/\p{L}+/gu) ?? [];
  return words.some((word) => !SAME_IN_EVERY_LANGUAGE.test(word));
}

function literalText(node: ts.Node | undefined): string | undefined {
  if (!node) return undefined;
  if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) return node.text;
  if (ts.isJsxExpression(node)) return literalText(node.expression);
  if (ts.isTemplateExpression(node)) return [node.head.text, ...node.templateSpans.map((span) => span.literal.text)].join(' ');
  return undefined;
}

/** Literal wording in markup or in a shown attribute, which the translator never sees. */
function untranslatedTexts(): string[] {
  const found: string[] = [];
  for (const file of sourceFiles(interfaceDir)) {
    const source = ts.createSourceFile(file, readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, true, ts.ScriptKind.TSX);
    const where = (node: ts.Node) =>
      `${relative(interfaceDir, file)}:${source.getLineAndCharacterOfPosition(node.getStart()).line + 1}`;
    const visit = (node: ts.Node): void => {
      if (ts.isJsxText(node) && isWording(node.text)) found.push(`${where(node)}: "${node.text.trim()}"`);
      if (ts.isJsxAttribute(node) && SHOWN_ATTRIBUTES.has(node.name.getText(source))) {
        const text = literalText(node.initializer);
        if (text !== undefined && isWording(text)) found.push(`${where(node)}: ${node.name.getText(source)}="${text}"`);
      }
      ts.forEachChild(node, visit);
    };
    visit(source);
  }
  return found;
}

describe('texts shown to the user', () => {
  it('never bypass the translator in markup or shown attributes', () => {
    expect(untranslatedTexts()).toEqual([]);
  });
});
