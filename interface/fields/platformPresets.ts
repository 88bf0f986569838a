// The platforms people commonly publish on, in three groups, with the short
// codes they are known by.
import { translate } from '../i18n/translate';

export interface PlatformPreset {
  name: string;
  code: string;
}

export interface PlatformPresetGroup {
  /** The English group name, as stored. */
  name: string;
  hint(): string;
  platforms: readonly PlatformPreset[];
}

const preset = (name: string, code: string): PlatformPreset => ({ name, code });

export const platformCatalog: readonly PlatformPresetGroup[] = [
  {
    name: 'Stock marketplaces',
    hint: () => translate('You upload, they sell licences'),
    platforms: [
      preset('Envato / AudioJungle', 'ENV'),
      preset('Envato Elements', 'ELE'),
      preset('Pond5', 'P5'),
      preset('MotionArray', 'MA'),
      preset('Artlist', 'ART'),
      preset('Epidemic Sound', 'EPS'),
      preset('Storyblocks', 'SB'),
      preset('Soundstripe', 'SS'),
      preset('Uppbeat', 'UB'),
      preset('PremiumBeat', 'PB'),
      preset('Shutterstock Music', 'SHU'),
      preset('Musicbed', 'MB'),
      preset('Music Vine', 'MV'),
      preset('Melodie', 'MEL'),
      preset('audiocrowd', 'AC'),
      preset('100audio', '100'),
      preset('vFine', 'VF'),
    ],
  },
  {
    name: 'Free & discovery',
    hint: () => translate('Reach rather than revenue'),
    platforms: [
      preset('Pixabay', 'PXB'),
      preset('Jamendo', 'JAM'),
      preset('Free Music Archive', 'FMA'),
      preset('SoundCloud', 'SC'),
      preset('YouTube Audio Library', 'YAL'),
    ],
  },
  {
    name: 'Distribution & rights',
    hint: () => translate('Where the track is registered, not sold'),
    platforms: [
      preset('DistroKid', 'DK'),
      preset('YouTube Content ID', 'CID'),
      preset('BMI', 'BMI'),
      preset('ASCAP', 'ASC'),
      preset('Bandcamp', 'BC'),
    ],
  },
];

/** The preset named so (any case, spaces around ignored), with its group's name. */
export function findKnownPlatform(name: string): (PlatformPreset & { group: string }) | null {
  const needle = name.trim().toLowerCase();
  for (const group of platformCatalog) {
    const found = group.platforms.find((platform) => platform.name.toLowerCase() === needle);
    if (found) return { ...found, group: group.name };
  }
  return null;
}

/** "Platforms" and the preset group names are shown translated; the user's own group names as they are. */
export function groupDisplayName(name: string): string {
  switch (name) {
    case 'Platforms':
      return translate('Platforms');
    case 'Stock marketplaces':
      return translate('Stock marketplaces');
    case 'Free & discovery':
      return translate('Free & discovery');
    case 'Distribution & rights':
      return translate('Distribution & rights');
    default:
      return name;
  }
}
