import { useEffect, useState } from "preact/hooks";
import { invoke } from "../bridge/invoke";

// Placeholder first screen: shows the product name and proves the command bridge answers.
export function App() {
  const [etat, setEtat] = useState("Connexion au moteur local…");
  useEffect(() => {
    invoke<string>("version_application", {})
      .then((v) => setEtat(`Moteur local prêt (version ${v}).`))
      .catch((e: Error) => setEtat(e.message));
  }, []);
  return (
    <main>
      <h1>TAVRIX Velorin Pro</h1>
      <p id="etat-pont">{etat}</p>
    </main>
  );
}
