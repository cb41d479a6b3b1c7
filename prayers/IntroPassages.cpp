/*
 * Holds, as fixed data, the fourteen weekday passages and the four mystery-set introductions that
 * IntroText writes into the introductory box. Nothing here formats or joins them. IntroText puts
 * the label, the passage (between quotes for the Rosary only), an optional line break and the
 * citation together in one insertion, and FillMysteryIntros joins each introduction with its five
 * titles. Every blank, period and indent inside these strings therefore reaches the screen as
 * written. The spacing between pieces lives in the strings themselves, not in the code that joins
 * them.
 */
#include "prayers/IntroPassages.h"

namespace IntroPassages {

// IntroText reads entry DayIndex - 1 only in Rosary mode with a day of 1 to 7, and wraps the text
// in straight double quotes. Traced for Sunday, the label, a quote, the text, a quote and the
// citation give `La eficacia de la oración:  "Pedid, ... abierto."  (Mt 7,7).` as one run. The two
// leading blanks of a same-line citation are its only gap from the closing quote. Thursday's
// citation has none because the line break before it takes their place. Wednesday's leading blank
// falls right after the opening quote.
const std::array<Passage, 7> RosaryPassages = {{
    // Sunday
    {QStringLiteral("La eficacia de la oración:  "),
     QStringLiteral("Pedid, y se os dará; buscad, y hallaréis; llamad, y os será abierto."),
     QStringLiteral("  (Mt 7,7)."), false},
    // Monday
    {QString(),
     QStringLiteral("¿Y Dios no hará justicia a sus elegidos, que claman a él día y noche, "
                    "aunque sea longánime acerca de ellos?"),
     QStringLiteral("  (Lc 18,7)."), false},
    // Tuesday
    {QString(),
     QStringLiteral("Tú, cuando ores, entra en tu cámara, y cerrada tu puerta, ora a tu Padre "
                    "que está en secreto; y tu Padre que ve en secreto, te recompensará en "
                    "público."),
     QStringLiteral("  (Mt 6,6)."), false},
    // Wednesday
    {QString(),
     QStringLiteral(" y lo que pidiereis en mi nombre, esto haré ... para que el Padre sea "
                    "glorificado en el Hijo."),
     QStringLiteral("  (Jn 14,13)"), false},
    // Thursday
    {QString(),
     QStringLiteral("Estad siempre gozosos y orad sin cesar. Dad gracias en todo; porque esta "
                    "es la voluntad de Dios para con vosotros en Cristo Jesús."),
     QStringLiteral("(I Tes 5,16-18)"), true},
    // Friday
    {QString(),
     QStringLiteral("Pero yo os digo: Amad a vuestros enemigos, bendecid a los que os "
                    "maldicen, haced bien a los que os aborrecen, y orad por los que os "
                    "ultrajan y os persiguen; para que seáis hijos de vuestro Padre que está "
                    "en los cielos: que hace que su sol salga sobre malos y buenos, y llueve "
                    "sobre justos e injustos."),
     QStringLiteral("  (Mt 5,44-45)."), false},
    // Saturday
    {QString(),
     QStringLiteral("Tomad el yelmo de la salvación, y la espada del Espíritu, que es la "
                    "palabra de Dios; orando en todo tiempo con toda deprecación y súplica en "
                    "el Espíritu, y velando en ello con toda instancia y suplicación por "
                    "todos los santos,..."),
     QStringLiteral("  (Ef 6,17-18)."), false},
}};

// These are written with an empty quote, so each text stands bare after the heading's two line
// breaks, and its leading blanks are its first-line indent. Six citations go on their own line
// after "\r\n" and start at the margin. Sunday's stays on the same line and carries three blanks
// of its own. Traced for Monday (DayIndex 2, entry 1): the indented text, then "\r\n", then "(Mt,
// 26, 38-39)". Their comma style differs from the Rosary citations and is written unchanged.
const std::array<Passage, 7> WayOfTheCrossPassages = {{
    // Sunday
    {QString(),
     QStringLiteral("  Mientras estaban comiendo, tomó Jesús pan, y bendijo, y lo partió, y dio "
                    "a sus discípulos, y dijo: «Tomad, comed, esto es mi cuerpo.» Y tomando el "
                    "vaso, y hechas gracias, les dio, diciendo: «Bebed de él todos; porque "
                    "esto es mi sangre del nuevo pacto, la cual es derramada por muchos para "
                    "remisión de los pecados. Y os digo, que desde ahora no beberé más de este "
                    "fruto de la vid, hasta aquel día, cuando lo tengo de beber nuevo con "
                    "vosotros en el reino de mi Padre.» Y habiendo cantado el himno, salieron "
                    "al monte de las Olivas. Entonces Jesús les dice: «Todos vosotros seréis "
                    "escandalizados en mí esta noche; porque escrito está: Heriré al Pastor, y "
                    "las ovejas de la manada serán dispersas.»"),
     QStringLiteral("   (Mt 26,26-31)"), false},
    // Monday
    {QString(),
     QStringLiteral("   Entonces les dijo: Triste está mi alma hasta la muerte; quedaos aquí, y "
                    "velad conmigo. Y yéndose un poco más adelante, se postró sobre su rostro, "
                    "orando, y diciendo: Padre mío, si es posible, pase de mí este vaso; "
                    "empero no como yo quiero, sino como tú."),
     QStringLiteral("(Mt, 26, 38-39)"), true},
    // Tuesday
    {QString(),
     QStringLiteral("   En aquel instante, cuando aún estaba El hablando, vino Judas, que era "
                    "uno de los doce, y con él una compañía con espadas y palos, de parte de "
                    "los príncipes de los sacerdotes, y de los escribas y de los ancianos. Y "
                    "el que le entregaba les había dado señal común, diciendo: Al que yo "
                    "besare, aquel es: prendedle, y llevadle con seguridad. Y como vino, se "
                    "acercó luego a él, y le dice: Maestro, Maestro. Y le besó. Entonces ellos "
                    "echaron en él sus manos, y le prendieron."),
     QStringLiteral("(Mc, 14, 43-46)"), true},
    // Wednesday
    {QString(),
     QStringLiteral("   Pilato, queriendo dar satisfacción a la plebe, les soltó a Barrabás, y "
                    "entregó a Jesús, después de azotarle, para que fuese crucificado."),
     QStringLiteral("(Mc, 15, 15)"), true},
    // Thursday
    {QString(),
     QStringLiteral("   Los soldados le llevaron dentro del atrio, es a saber, al Pretorio; y "
                    "convocan toda la cohorte. Y le visten de púrpura; y poniéndole una corona "
                    "tejida de espinas, comenzaron luego a saludarle: ¡Salve, Rey de los "
                    "Judíos! Y le herían en la cabeza con una caña, y escupían en él, y le "
                    "adoraban hincadas las rodillas."),
     QStringLiteral("(Mc, 15, 16-19)"), true},
    // Friday
    {QString(),
     QStringLiteral("   Llegando al sitio llamado Gólgota, que es dicho, El lugar de la "
                    "calavera, le dieron a beber vinagre mezclado con hiel; y gustando, no "
                    "quiso beberlo. Y después que le hubieron crucificado, repartieron sus "
                    "vestidos, echando suertes: para que se cumpliese lo que fue dicho por el "
                    "profeta: Se repartieron mis vestidos, y sobre mi ropa echaron suertes. Y "
                    "sentados le guardaban allí."),
     QStringLiteral("(Mt, 27, 33-36)"), true},
    // Saturday
    {QString(),
     QStringLiteral("   Llegada la tarde, vino un hombre rico de Arimatea, llamado José, el cual "
                    "también había sido discípulo de Jesús. Este llegó a Pilato, y pidió el "
                    "cuerpo de Jesús: entonces Pilato mandó que se le diese el cuerpo. Y "
                    "tomando José el cuerpo, lo envolvió en una sábana limpia, y lo puso en su "
                    "sepulcro nuevo, que había labrado en la peña; y revuelta una grande "
                    "piedra a la puerta del sepulcro, se fue."),
     QStringLiteral("(Mt, 27, 57-60)"), true},
}};

// The order must match the set numbers in the weekday table, because WriteDayMysteries reads entry
// DayMysterySet - 1. FillMysteryIntros walks all four entries of mysteryIntros with .at on this
// array, so the two arrays must keep the same size, and a shorter array here would throw. It
// appends the titles straight after the introduction with no separator, which is why the trailing
// blanks matter: the joyful set reads "... Son los cinco siguientes: 1º) La anunciación del ángel
// a María. 2º) ...". The joyful fourth title is two literals joined at start-up into one string.
const std::array<MysterySet, 4> MysterySets = {{
    {QStringLiteral("Los Misterios Gozosos hacen un recorrido desde la anunciación del ángel a "
                    "María hasta el hallazgo del niño Jesús en el templo, y nos invitan a "
                    "contemplar con alegría la infancia del Hijo de Dios hecho hombre. Son los "
                    "cinco siguientes: "),
     {QStringLiteral("1º) La anunciación del ángel a María. "),
      QStringLiteral("2º) La visitación de María a su prima Isabel. "),
      QStringLiteral("3º) El nacimiento del niño Jesús. "),
      QStringLiteral("4º) La presentación de Jesús en el Templo y la ") +
          QStringLiteral("purificación de María. "),
      QStringLiteral("5º) Jesús perdido y hallado en el templo.")}},
    {QStringLiteral("Los Misterios Dolorosos narran desde la preparación de Jesús para su pasión, "
                    "en la oración del huerto, hasta su muerte en la cruz, y nos llevan a "
                    "acompañarle con amor en el sufrimiento que ofreció por nuestra salvación. "
                    "Son los cinco siguientes: "),
     {QStringLiteral("1º) La oración en el huerto. "),
      QStringLiteral("2º) La flagelación del Señor. "),
      QStringLiteral("3º) La coronación de espinas. "),
      QStringLiteral("4º) Jesús es cargado con la cruz. "),
      QStringLiteral("5º) Jesús muere en la cruz.")}},
    {QStringLiteral("Los Misterios Gloriosos nos hablan del triunfo de Cristo sobre el pecado y "
                    "la muerte, y de la gloria con que Dios coronó a la Virgen María; llenan "
                    "nuestra fe de la esperanza de la vida eterna. Son los cinco siguientes: "),
     {QStringLiteral("1º) La resurrección del Señor. "),
      QStringLiteral("2º) La ascensión del Señor. "),
      QStringLiteral("3º) La venida del Espíritu Santo. "),
      QStringLiteral("4º) La asunción de Nuestra Señora. "),
      QStringLiteral("5º) La coronación de María Santísima.")}},
    {QStringLiteral("Los Misterios Luminosos recorren escenas de la vida pública de Jesús, desde "
                    "su bautismo en el Jordán hasta la última cena, en las que Cristo se da a "
                    "conocer como la luz del mundo y el anuncio definitivo de Dios.: "),
     {QStringLiteral("1º) El Bautismo de Jesús. "),
      QStringLiteral("2º) El Milagro de las Bodas de Caná. "),
      QStringLiteral("3º) El anuncio del Reino de Dios. "),
      QStringLiteral("4º) La Transfiguración del Señor. "),
      QStringLiteral("5º) La institución de la Eucaristía.")}},
}};

}  // namespace IntroPassages
