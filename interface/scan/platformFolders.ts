// Folders named after a destination (a stock site, a distributor) hold the
// copies made for it, not versions. The words come from the catalogue's platforms.
import { foldersBetween } from './paths';
import { compactKey } from './words';

const NOT_PLATFORM_WORDS = new Set([
  'other', 'render', 'renders', 'source', 'stems', 'stem', 'masters', 'master', 'mix', 'mixes', 'audio', 'wav', 'mp3',
  'backup',
]);

const ALIASES: Readonly<Record<string, readonly string[]>> = {
  envato: ['audiojungle', 'aj', 'envatoelements', 'elements', 'envatomarket'],
  audiojungle: ['envato', 'aj'],
  envatoaudiojungle: ['envato', 'audiojungle', 'aj'],
  motionarray: ['ma'],
  pond5: ['p5'],
  premiumbeat: ['pb'],
  shutterstock: ['shutterstockmusic'],
  shutterstockmusic: ['shutterstock'],
  epidemicsound: ['epidemic'],
  adobestock: ['adobe'],
};

/** Used while the catalogue has no platforms: name, and code after "|". */
const BUILT_IN_PLATFORMS = [
  'Envato / AudioJungle', 'Envato Elements', 'Pond5|P5', 'MotionArray|MA', 'Artlist', 'Epidemic Sound', 'Storyblocks',
  'Soundstripe', 'Uppbeat', 'PremiumBeat|PB', 'Shutterstock Music', 'Musicbed', 'Music Vine', 'Melodie', 'audiocrowd',
  'vFine', 'Pixabay', 'Jamendo',
].map((entry) => {
  const [name, code] = entry.split('|');
  return { name, code: code ?? null };
});

export interface PlatformNaming {
  name: string;
  code: string | null;
}

function wordsOf(platforms: readonly PlatformNaming[]): Set<string> {
  const words = new Set<string>();
  for (const { name, code } of platforms) {
    const plain = name.replace(/\([^)]*\)/g, ' ');
    for (const candidate of [plain, ...plain.split(/[\\/|,&+]/)].map(compactKey)) {
      if (candidate.length < 2 || !/\p{L}/u.test(candidate) || NOT_PLATFORM_WORDS.has(candidate)) continue;
      words.add(candidate);
      for (const alias of ALIASES[candidate] ?? []) words.add(alias);
    }
    const codeKey = compactKey(code ?? '');
    if (codeKey !== '') words.add(codeKey);
  }
  return words;
}

let platformFolderWords = wordsOf(BUILT_IN_PLATFORMS);

/** Renews the words from the catalogue's platforms; the built-in list when it has none. */
export function setPlatformFolderWords(platforms: readonly PlatformNaming[]): void {
  platformFolderWords = wordsOf(platforms.length > 0 ? platforms : BUILT_IN_PLATFORMS);
}

/** The folder is named after a destination. */
export function isPlatformFolder(name: string): boolean {
  return platformFolderWords.has(compactKey(name));
}

/** A folder between `folder` and the file is named after a destination. */
export function underPlatformFolder(path: string, folder: string): boolean {
  return foldersBetween(path, folder).some(isPlatformFolder);
}
