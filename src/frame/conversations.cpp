/*
 * Holds the story's dialogue as a constant table and hands out one conversation at a time. The
 * table is indexed first by group, then by version: 0 for the first contract, 1 for a later one.
 * conversation_rows checks the group, picks the version and returns a reference into the table, so
 * no text is copied. The lines come back raw, with {NAME}, {QUOTA} and "#" still in them. The
 * table is built during static initialization, so code that runs in another file's static
 * initializers must not rely on it yet.
 */
#include "frame/conversations.h"

namespace game {

namespace {

// Short names keep the table readable. Each row is filled by position: speaker, action, English,
// Spanish. Speaker and action are both int, so swapping them compiles without complaint, and
// leaving out the last string makes it a null pointer that line() would return for Spanish.
constexpr int H = 0;  // the hero
// The table below has kConversationGroups + 1 entries, and the empty entry 0 lets a group number
// serve directly as the index. A new group needs both a higher constant and its own entry in
// order: a raised constant alone yields a group with no rows, and an extra entry alone does not
// compile.
constexpr int A = 1;  // the ship's AI

// Each line at most 75 characters (the bar wraps it at 420 px; a test measures it).
const std::vector<ConversationRow> kGroups[kConversationGroups + 1][2] = {
    {{}, {}},
    // 1: the wake-up. Row 0 plays over the tunnel, row 1 over black before the name window, the
    // rest in the spotlight.
    {{
         {A, 13, "Wake-up sequence complete. Pulse rising. Can you hear me?",
          "Secuencia de despertar completa. Pulso en aumento. ¿Me oye?"},
         {A, 14, "Thaw at 97 percent. State your name for the crew log.",
          "Descongelación al 97 por ciento. Diga su nombre para el registro."},
         {H, 0, "Ugh. How long was I under?", "Uf. ¿Cuánto tiempo estuve dormido?"},
         {A, 0, "Eleven years, four months. You signed up for the long sleep.",
          "Once años y cuatro meses. Usted firmó el sueño largo."},
         {H, 0, "I signed up to retire. Nobody said anything about waking up.",
          "Firmé para retirarme. Nadie dijo nada de despertar."},
         {A, 0, "A contract came in. The pay is good. Your pension is not.",
          "Llegó un contrato. La paga es buena. Su pensión, no."},
         {A, 2, "Get dressed. We drop out of warp in a few minutes.",
          "Vístase. Salimos del salto en unos minutos."},
     },
     {
         {A, 13, "Wake up. Cryo cycle complete. You know the drill by now.",
          "Despierte. Ciclo criogénico completo. Ya conoce la rutina."},
         {A, 14, "Thaw at 97 percent. State your name for the crew log.",
          "Descongelación al 97 por ciento. Diga su nombre para el registro."},
         {H, 0, "Again? I only just finished a contract.",
          "¿Otra vez? Acabo de terminar un contrato."},
         {A, 0, "And the client liked it. This time they want more gems.",
          "Y al cliente le gustó. Esta vez quiere más gemas."},
         {H, 0, "Of course they do. Coffee first.", "Claro que sí. Primero, café."},
         {A, 2, "Get dressed. We drop out of warp in a few minutes.",
          "Vístase. Salimos del salto en unos minutos."},
     }},
    // 2: the briefing in orbit; the quota row shows the contract bar.
    {{
         {A, 0, "We have arrived, Kelmar. Three planets below, rich in gems.",
          "Hemos llegado, Kelmar. Tres planetas ahí abajo, ricos en gemas."},
         {H, 0, "Kelmar. Nobody has called me that in years.",
          "Kelmar. Hace años que nadie me llama así."},
         {A, 0, "The contract is signed in your name:#Kelmar {NAME}, gem collector.",
          "El contrato está a su nombre:#Kelmar {NAME}, recolector de gemas."},
         {H, 0, "Twenty years of service and I end up a miner.",
          "Veinte años de servicio y acabo de minero."},
         {A, 3, "The quota is {QUOTA} gems. I keep the count up here.",
          "La cuota es de {QUOTA} gemas. Llevo la cuenta aquí arriba."},
         {A, 0, "Fly the surface with your jetpack and take every gem you see.",
          "Vuele sobre la superficie con su mochila y tome cada gema que vea."},
         {H, 0, "And what is down there besides gems?", "¿Y qué hay ahí abajo además de gemas?"},
         {A, 4, "Radiation, mostly. Suit up. The capsule is ready when you are.",
          "Radiación, sobre todo. Equípese. La cápsula está lista cuando quiera."},
     },
     {
         {A, 0, "Back in orbit, Kelmar. Same planets, bigger order.",
          "De vuelta en órbita, Kelmar. Los mismos planetas, un pedido mayor."},
         {H, 0, "How much bigger?", "¿Cuánto mayor?"},
         {A, 3, "The new quota is {QUOTA} gems. The count is up here again.",
          "La nueva cuota es de {QUOTA} gemas. La cuenta está aquí arriba."},
         {A, 0, "Your upgrades are still on board. The bonus is in your account.",
          "Sus mejoras siguen a bordo. El bono ya está en su cuenta."},
         {H, 0, "Then let's not keep the client waiting.",
          "Entonces no hagamos esperar al cliente."},
         {A, 4, "The capsule is ready when you are.", "La cápsula está lista cuando quiera."},
     }},
    // 3: the first landing; the glove points at the gem, then at the air crate.
    {{
         {H, 0, "Solid ground. My knees had forgotten what gravity feels like.",
          "Tierra firme. Mis rodillas habían olvidado la gravedad."},
         {A, 6, "The glowing blocks are radiation. Your suit takes a little, not much.",
          "Los bloques brillantes son radiación. El traje aguanta poco."},
         {A, 7, "Gems like that one count toward the contract. Fly into them.",
          "Las gemas como esa cuentan para el contrato. Vuele hacia ellas."},
         {A, 0, "Air crates refill your tank. An empty tank costs you hearts.",
          "Las cajas de aire llenan su tanque. Sin aire, pierde corazones."},
         {A, 8, "Mind the blocks. Touch them too long and you lose a heart.",
          "Cuidado con los bloques. Si los toca mucho, pierde un corazón."},
         {H, 5, "Fly, grab, breathe. Got it.", "Volar, recoger, respirar. Entendido."},
     },
     {}},
    // 4: the first death.
    {{
         {H, 0, "...Did I just die?", "...¿Acabo de morir?"},
         {A, 0, "Briefly. The cloning system had you back in no time.",
          "Por poco tiempo. El sistema de clonación lo trajo de vuelta enseguida."},
         {A, 0, "The gems you carried this run still count. Nothing is wasted.",
          "Las gemas de esta salida cuentan igual. No se pierde nada."},
         {H, 9, "Except me. Noted.", "Salvo yo. Anotado."},
     },
     {}},
    // 5: the first habitat.
    {{
         {H, 0, "A habitat. Someone left the lights on.",
          "Un hábitat. Alguien dejó las luces encendidas."},
         {A, 10, "Habitats sell air and hearts. Spend your credits wisely.",
          "Los hábitats venden aire y corazones. Gaste sus créditos con cabeza."},
     },
     {}},
    // 6: half the quota delivered.
    {{
         {H, 0, "How are we doing on the contract?", "¿Cómo vamos con el contrato?"},
         {A, 0, "Half the quota delivered. The client sends its regards.",
          "La mitad de la cuota entregada. El cliente envía saludos."},
         {H, 12, "Regards don't pay. Let's finish it.", "Los saludos no pagan. Terminemos."},
     },
     {}},
    // 7: the contract is complete.
    {{
         {A, 0, "That was the last gem, Kelmar. The contract is complete.",
          "Era la última gema, Kelmar. El contrato está completo."},
         {H, 0, "So I can go back to sleep?", "¿Entonces puedo volver a dormir?"},
         {A, 0, "The client is pleased. Payment and a bonus are on the way.",
          "El cliente está contento. El pago y un bono van en camino."},
         {H, 0, "Good. Wake me when the pension is worth something.",
          "Bien. Despiérteme cuando la pensión valga algo."},
         {A, 0, "There is talk of a larger contract. I will wake you.",
          "Se habla de un contrato más grande. Lo despertaré."},
         {H, 11, "Of course there is.", "Claro que sí."},
     },
     {}},
    // 8: the launch platform reached alive.
    {{
         {H, 0, "The launch platform. I made it in one piece.",
          "La plataforma de lanzamiento. Llegué entero."},
         {A, 0, "Step onto the pad and the rocket takes you and your gems home.",
          "Suba a la plataforma y el cohete lo lleva a casa con sus gemas."},
         {H, 15, "Light it up.", "Enciéndalo."},
     },
     {}},
    // 9: the sixth death: the store.
    {{
         {A, 0, "Six clones this contract. The cloning vats are running low.",
          "Seis clones en este contrato. Los tanques de clonación se agotan."},
         {H, 0, "Are you saying I'm bad at this?", "¿Está diciendo que lo hago mal?"},
         {A, 0, "I'm saying the store has upgrades. More air, more hearts, better gear.",
          "Digo que la tienda tiene mejoras. Más aire, más corazones, mejor equipo."},
         {H, 16, "Fine. I'll go shopping.", "Está bien. Iré de compras."},
     },
     {}},
};

}  // namespace

// The reference stays valid until the program shuts down and the caller owns nothing. The two
// versions of a group differ in length and order: group 1 has seven rows at first and six later,
// and the quota line of group 2 is row 4 at first but row 2 later. Code should therefore recognise
// that line by its action, 3 in both, and take the row count from the returned vector.
const std::vector<ConversationRow>& conversation_rows(int text_group, bool later) {
  // Static because a reference to it is returned; an ordinary local would be gone by the time the
  // caller looked at it.
  static const std::vector<ConversationRow> none;
  // The group is a plain int used as an array index, so it is checked first: -1 or 10 would read
  // outside the table. Callers get an empty vector instead and must be ready for zero rows.
  if (text_group < 1 || text_group > kConversationGroups) return none;
  // Groups 3 to 9 have an empty second version, so `later` is ignored for them. Without this test,
  // group 5 on a later contract would come back with no rows instead of its two. Giving another
  // group a later version takes both the rows in its second slot and its number in this condition.
  const bool variant = later && (text_group == 1 || text_group == 2);
  // For example, (2, true) gives kGroups[2][1], the six rows that begin "Back in orbit", (2,
  // false) gives the eight rows of kGroups[2][0], and (7, true) falls back to the six rows of
  // kGroups[7][0].
  return kGroups[text_group][variant ? 1 : 0];
}

}  // namespace game
