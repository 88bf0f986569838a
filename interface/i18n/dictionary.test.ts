import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';
import { dictionarySections, uiDictionary } from './dictionary';
import { PLACEHOLDER } from './placeholders';
import { pluralKey } from './translator';

const interfaceDir = join(import.meta.dirname, '..');

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === 'public' ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

interface TextUse {
  key: string;
  plural: boolean;
  where: string;
}

/** Every English text the interface passes to the translator as a literal. */
function translatedTexts(): TextUse[] {
  const uses: TextUse[] = [];
  for (const file of sourceFiles(interfaceDir)) {
    const source = ts.createSourceFile(file, readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, true);
    const literal = (node: ts.Node | undefined) =>
      node && (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node)) ? node.text : undefined;
    const visit = (node: ts.Node): void => {
      if (ts.isCallExpression(node) && ts.isIdentifier(node.expression)) {
        const where = `${relative(interfaceDir, file)}:${source.getLineAndCharacterOfPosition(node.getStart()).line + 1}`;
        const [first, second, third] = node.arguments;
        const name = node.expression.text;
        if (name === 'translate' || name === 'translateToElements') {
          const key = literal(first);
          if (key !== undefined) uses.push({ key, plural: false, where });
        } else if (name === 'translatePlural' || name === 'translateCount') {
          const singular = literal(second);
          const plural = literal(third);
          if (singular !== undefined && plural !== undefined) {
            uses.push({ key: pluralKey(singular, plural), plural: true, where });
          }
        }
      }
      ts.forEachChild(node, visit);
    };
    visit(source);
  }
  return uses;
}

function placeholdersOf(text: string): Set<string> {
  return new Set([...text.matchAll(PLACEHOLDER)].map((match) => match[1]));
}

describe('the dictionary', () => {
  it('has a Russian entry of the right kind for every text the interface translates', () => {
    const uses = translatedTexts();
    expect(uses.length).toBeGreaterThan(0);
    const missing = uses
      .filter(({ key, plural }) => {
        if (!Object.hasOwn(uiDictionary, key)) return true;
        return plural !== (typeof uiDictionary[key] !== 'string');
      })
      .map(({ key, plural, where }) => `${where}: ${plural ? 'plural ' : ''}"${key}"`);
    expect(missing).toEqual([]);
  });

  it('keeps every placeholder of the English text in each Russian value', () => {
    const lost = Object.entries(uiDictionary).flatMap(([key, value]) => {
      const wanted = placeholdersOf(key);
      const forms = typeof value === 'string' ? [value] : value;
      return forms
        .filter((form) => [...wanted].some((word) => !placeholdersOf(form).has(word)))
        .map((form) => `"${key}" → "${form}"`);
    });
    expect(lost).toEqual([]);
  });

  it('keys plural entries by two English forms and gives three Russian forms', () => {
    const malformed = Object.entries(uiDictionary)
      .filter(([, value]) => typeof value !== 'string')
      .filter(([key, value]) => key.split('|').length !== 2 || value.length !== 3)
      .map(([key]) => key);
    expect(malformed).toEqual([]);
  });

  it('uses «» where the English text has “ ”', () => {
    const unquoted = Object.entries(uiDictionary)
      .filter(([key]) => key.includes('“'))
      .filter(([, value]) => [value].flat().some((form) => !form.includes('«') || form.includes('“')))
      .map(([key]) => key);
    expect(unquoted).toEqual([]);
  });

  it('gives no key two different values in different sections', () => {
    const seen = new Map<string, { section: string; value: string }>();
    const conflicts: string[] = [];
    for (const [section, entries] of Object.entries(dictionarySections)) {
      for (const [key, value] of Object.entries(entries)) {
        const text = JSON.stringify(value);
        const earlier = seen.get(key);
        if (earlier && earlier.value !== text) conflicts.push(`"${key}" in ${earlier.section} and ${section}`);
        seen.set(key, { section, value: text });
      }
    }
    expect(conflicts).toEqual([]);
  });
});
