import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { NewFoldersSection } from './NewFoldersSection';

const buttons = (html: string) => [...html.matchAll(/<button[^>]*>([^<]*)<\/button>/g)].map((match) => match[1]);

describe('new in your music folders', () => {
  it('leads to the review when every folder predates its music folder and none is listed', () => {
    const html = renderToStaticMarkup(<NewFoldersSection fresh={3} entries={[]} folders={[]} busy={null} onReview={() => {}} onAdd={() => {}} onHide={() => {}} />);
    expect(html).toContain('3 folders have audio but no track in your catalog.');
    expect(buttons(html)).toEqual(['Review…']);
  });
});
