import { describe, expect, it } from 'vitest';
import { plainTextOf } from './plainText';

describe('plainTextOf', () => {
  it.each([
    [null, null],
    ['', null],
    ['plain words, no markup', 'plain words, no markup'],
    ['  kept   as is  ', '  kept   as is  '],
    ['<p>Warm&nbsp;pads</p><p>Rock &amp; roll</p>', 'Warm pads Rock & roll'],
    ['&LT;b&GT; &Quot;x&quot; &apos;y&apos;', '<b> "x" \'y\''],
    ['caf&#233; &#x263A; &#X41;', 'café ☺ A'],
    ['&#0; and &#x0; stay', '&#0; and &#x0; stay'],
    ['&copy; 2024 &unknown;', '&copy; 2024 &unknown;'],
    ['line<br/>break\n\n\tand  tabs', 'line break and tabs'],
  ])('%j → %j', (text, plain) => {
    expect(plainTextOf(text)).toBe(plain);
  });

  it.each([
    ['&#1114112; after the last code point', '&#1114112; after the last code point'],
    ['&#x110000; likewise', '&#x110000; likewise'],
    ['&#99999999999999999999999; far past it', '&#99999999999999999999999; far past it'],
    ['&#x10FFFF; is the last one', '\u{10FFFF} is the last one'],
  ])('keeps a reference past U+10FFFF as written instead of throwing: %j', (text, plain) => {
    expect(plainTextOf(text)).toBe(plain);
  });
});
