// The presence of the Files zone's paths, asked of the host once per change
// of the paths and again at every disks-changed notification.
import { useEffect, useMemo, useState } from 'react';
import { onDisksChanged } from '../../files/disksChanged';
import { pathsExist } from '../../files/hostFiles';
import { callCommand } from '../../shell/host';
import { fallbackPresence, pathsToTest, presenceFromAnswers, type PresenceOf } from './filePresence';

/** Which of the paths only the cloud holds; none when there is nothing missing to ask about. Rejects with the bridge's error. */
async function inCloud(paths: readonly string[]): Promise<Map<string, boolean>> {
  if (paths.length === 0) return new Map();
  const answer = await callCommand<boolean[]>('in_icloud', { paths });
  return new Map(paths.map((path, i) => [path, answer[i] === true]));
}

/**
 * One `paths_exist` with the mount roots, then one `in_icloud` for the
 * missing ones. Until the first answer, and when the calls fail, the track's
 * stored files state decides; a later run keeps the last answer meanwhile.
 */
export function useFilePresence(paths: readonly string[], filesState: string | null): PresenceOf {
  const key = paths.join('\u0000');
  const [answer, setAnswer] = useState<{ key: string; presence: PresenceOf } | null>(null);
  const [round, setRound] = useState(0);

  useEffect(() => onDisksChanged(() => setRound((was) => was + 1)), []);

  useEffect(() => {
    if (paths.length === 0) return;
    let live = true;
    const tested = pathsToTest(paths);
    (async () => {
      const exists = await pathsExist(tested);
      const cloud = await inCloud(paths.filter((path) => exists.get(path) === false));
      return presenceFromAnswers(exists, cloud);
    })().then(
      (presence) => live && setAnswer({ key, presence }),
      () => live && setAnswer({ key, presence: fallbackPresence(filesState) }),
    );
    return () => {
      live = false;
    };
    // The paths are compared by their joined key.
  }, [key, round, filesState]);

  return useMemo(() => (answer && answer.key === key ? answer.presence : fallbackPresence(filesState)), [answer, key, filesState]);
}
