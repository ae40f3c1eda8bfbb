import { octetsEnBase64 } from "../../documents/base64";
import type { RequeteDocument } from "../../documents/requete";
import type { PdfGenere } from "../port";
import type * as clientHttp from "./client";

// What a PDF's page tree counts: every page object, not the tree's own node.
export const compterPages = (octets: Uint8Array) =>
  (new TextDecoder("latin1").decode(octets).match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;

// A document for the phone, rendered by the host's core: the same request gives the same PDF.
export async function documentHote(
  document: typeof clientHttp.document,
  jeton: string,
  requete: RequeteDocument,
): Promise<PdfGenere> {
  if (!jeton) throw new Error("Session Wi-Fi non active.");
  const octets = await document(jeton, requete, `${requete.titre || "document"}.pdf`);
  return { base64: octetsEnBase64(octets), pages: compterPages(octets) };
}
