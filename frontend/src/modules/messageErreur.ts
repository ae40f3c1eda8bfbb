// The port's own French sentence when it gave one, else the action's.
export const messageErreur = (e: unknown, defaut: string) => (e instanceof Error && e.message ? e.message : defaut);
