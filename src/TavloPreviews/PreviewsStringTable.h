// Every text of the previews' catalogue, as one list macro whose rows are of four kinds:
//   CACHED(name, key, english, comment)            no argument but the locale, kept in the previews'
//                                                  text cache; `PreviewsStrings::name(locale)`.
//   FORMAT(name, key, format, comment)             arguments in the order of the format.
//   COUNTED(name, key, singular, plural, comment)  chooses its English form by its first argument, a
//                                                  count: `singular` for exactly 1, `plural` otherwise.
//   CHOSEN(name, accessor, key, format, comment)   reached only through the choosing `accessor`.
// A row's name is its key without "previews.", the components joined in lowerCamelCase. Formats
// write a count as "%lld" and a text as "%@". Comments tell translators where the text is shown.
#pragma once

// clang-format off
#define TAVLO_PREVIEWS_STRINGS(CACHED, FORMAT, COUNTED, CHOSEN) \
    COUNTED(metaLines, "previews.meta.lines", "%lld line", "%lld lines", "How many lines a text or code clip has, in the clip's meta line. Plural by the count.") \
    COUNTED(metaCharacters, "previews.meta.characters", "%lld character", "%lld characters", "How many characters a one-line text clip has, in the clip's meta line. Plural by the count.") \
    COUNTED(metaFiles, "previews.meta.files", "%lld file", "%lld files", "Title of a clip that holds several files. Plural by the count.") \
    FORMAT(metaTableSize, "previews.meta.tableSize", "%lld rows × %lld columns", "Size of a CSV or TSV clip: the row count, then the column count. Plural by both counts, the rows' variants holding the columns'.") \
    CACHED(metaImage, "previews.meta.image", "Image", "Title of an image clip in which no text was recognised, and its kind in the meta line.") \
    CACHED(metaContentHidden, "previews.meta.contentHidden", "content hidden", "Meta line, also spoken, of a sensitive clip whose content is not shown.") \
    CACHED(metaRichText, "previews.meta.richText", "Rich text", "Kind of a clip with formatting such as fonts and colours.") \
    CACHED(metaEmail, "previews.meta.email", "Email", "Kind of a clip that is an email address.") \
    CACHED(metaAddress, "previews.meta.address", "Address", "Kind of a clip that is a postal address.") \
    CACHED(metaCode, "previews.meta.code", "Code", "Kind of a code clip whose programming language was not recognised.") \
    CACHED(metaShellCommand, "previews.meta.shellCommand", "Shell command", "Kind of a clip that is a command for a terminal.") \
    CACHED(metaJsonValid, "previews.meta.jsonValid", "Valid", "Meta line of a JSON clip that parses.") \
    CACHED(metaJsonInvalid, "previews.meta.jsonInvalid", "Invalid", "Meta line of a JSON clip that does not parse.") \
    CACHED(metaPath, "previews.meta.path", "Path", "Kind of a clip that is a file path.") \
    CACHED(metaMissing, "previews.meta.missing", "missing", "Shown in red when the file a clip refers to no longer exists.") \
    CACHED(metaTextFound, "previews.meta.textFound", "text found", "Meta line of an image clip in which text was recognised.") \
    CACHED(metaEmoji, "previews.meta.emoji", "Emoji", "Kind of a clip made only of emoji.") \
    CHOSEN(metaHash, metaIdentifier, "previews.meta.hash", "Hash", "Kind of a clip that is a hash or checksum, such as SHA-256.") \
    CHOSEN(metaIdentifierText, metaIdentifier, "previews.meta.identifier", "Identifier", "Kind of a clip that is an identifier.") \
    CHOSEN(metaIpAddress, metaIdentifier, "previews.meta.ipAddress", "IP address", "Kind of a clip that is an IP address or an address range.") \
    CHOSEN(metaVersion, metaIdentifier, "previews.meta.version", "Version", "Kind of a clip that is a version number such as 2.4.1.") \
    COUNTED(jsonObject, "previews.json.object", "Object · %lld key", "Object · %lld keys", "Header of a JSON clip whose top level is an object, with its key count. Plural by the count.") \
    COUNTED(jsonArray, "previews.json.array", "Array · %lld item", "Array · %lld items", "Header of a JSON clip whose top level is an array, with its item count. Plural by the count.") \
    CACHED(jsonValue, "previews.json.value", "Value", "Header of a JSON clip whose top level is a single string, number or Boolean.") \
    FORMAT(jsonInvalidAtLine, "previews.json.invalidAtLine", "Invalid at line %lld", "Red strip on a JSON clip that does not parse; the number is the line of the first error.") \
    CACHED(sensitiveClip, "previews.sensitive.clip", "Sensitive clip", "Description, also spoken, of a sensitive clip whose kind of secret is not known.") \
    CHOSEN(sensitiveConcealedBy, sensitiveConcealed, "previews.sensitive.concealedBy", "Concealed by %@", "Description of a clip its source application marked as concealed; the argument is that application's name.") \
    CHOSEN(sensitiveConcealedText, sensitiveConcealed, "previews.sensitive.concealed", "Concealed", "Description of a concealed clip whose source application is not known, such as a password.") \
    CACHED(sensitiveRevealHint, "previews.sensitive.revealHint", "Hold Alt to reveal", "Hint on a sensitive clip: holding the Alt key shows its content.") \
    CHOSEN(secretApiKey, secret, "previews.secret.apiKey", "API key", "A sensitive clip holding an API key; the vendor may follow.") \
    CHOSEN(secretPrivateKey, secret, "previews.secret.privateKey", "Private key", "A sensitive clip holding a private key such as an SSH or PEM key.") \
    CHOSEN(secretCard, secret, "previews.secret.card", "Card number", "A sensitive clip holding a payment card number whose last digits are not known.") \
    CHOSEN(secretCardEnding, secret, "previews.secret.cardEnding", "Card ending %@", "A sensitive clip holding a payment card number; the argument is its last four digits.") \
    CHOSEN(secretIbanEnding, secret, "previews.secret.ibanEnding", "IBAN ending %@", "A sensitive clip holding an IBAN; the argument is its last four digits.") \
    CHOSEN(secretToken, secret, "previews.secret.token", "Access token", "A sensitive clip holding a login or access token, such as a JSON Web Token.") \
    CHOSEN(secretPassword, secret, "previews.secret.password", "Password", "A sensitive clip holding a password.") \
    CHOSEN(secretSeedPhrase, secret, "previews.secret.seedPhrase", "Recovery phrase", "A sensitive clip holding the recovery (seed) phrase of a wallet.") \
    CHOSEN(secretNationalID, secret, "previews.secret.nationalID", "ID number", "A sensitive clip holding a national identity number; a country code may follow.") \
    CHOSEN(secretGeneric, secret, "previews.secret.generic", "Secret", "A sensitive clip that looks like a random secret of no particular kind.") \
    FORMAT(oneTimeCodeTitle, "previews.oneTimeCode.title", "Code %@", "Title of a one-time code clip; the argument is the code, its digits grouped.") \
    FORMAT(jwtExpires, "previews.jwt.expires", "Expires %@", "Capsule on a token clip; the argument is a relative time such as 'in 2 hours'.") \
    CACHED(jwtExpired, "previews.jwt.expired", "Expired", "Capsule on a token clip whose expiry time has passed.") \
    CHOSEN(colorLevelLarge, colorLevel, "previews.color.levelLarge", "AA Large", "Contrast level met only by large text (from 3:1 up to 4.5:1); keep 'AA' as it is.") \
    CACHED(colorFail, "previews.color.fail", "Fail", "Contrast too low for body text, in a colour clip's contrast table.") \
    CACHED(colorPass, "previews.color.pass", "Pass", "Contrast high enough for body text (4.5:1), in a colour clip's contrast table.") \
    FORMAT(colorContrastOnWhite, "previews.color.contrastOnWhite", "%@ on white %@", "Meta line of a colour clip: the contrast level, then the ratio such as '8.6:1', against white.") \
    FORMAT(colorContrastOnBlack, "previews.color.contrastOnBlack", "%@ on black %@", "Meta line of a colour clip: the contrast level, then the ratio such as '8.6:1', against black.") \
    CACHED(colorOnWhite, "previews.color.onWhite", "On white", "Row of a colour clip's contrast table: the contrast against white.") \
    CACHED(colorOnBlack, "previews.color.onBlack", "On black", "Row of a colour clip's contrast table: the contrast against black.") \
    CACHED(actionShowInMaps, "previews.action.showInMaps", "Show in Maps", "Button under an address clip that opens the address in a map.") \
    CACHED(actionCompose, "previews.action.compose", "Compose", "Button under an email address clip that starts a new message to it.") \
    CACHED(actionCall, "previews.action.call", "Call", "Button under a phone number clip that calls it.") \
    CACHED(actionMessage, "previews.action.message", "Message", "Button under a phone number clip that starts a text message to it.") \
    CACHED(fileMissing, "previews.file.missing", "File moved or deleted", "Shown in red on a file clip whose file is no longer at its path.") \
    FORMAT(textTruncated, "previews.text.truncated", "Showing the first %@ of %@", "Under a long clip in the preview: the size shown, such as '4 kB', then the clip's size.") \
    COUNTED(snippetFields, "previews.snippet.fields", "%lld field", "%lld fields", "Meta line of a snippet: how many placeholders it has. Plural by the count.") \
    CHOSEN(snippetField, snippet, "previews.snippet.field", "Field", "Pill of a snippet placeholder the user fills in, when it has no name.") \
    CHOSEN(snippetDate, snippet, "previews.snippet.date", "Date", "Pill of a snippet placeholder that inserts the date.") \
    CHOSEN(snippetTime, snippet, "previews.snippet.time", "Time", "Pill of a snippet placeholder that inserts the time.") \
    CHOSEN(snippetClipboard, snippet, "previews.snippet.clipboard", "Clipboard", "Pill of a snippet placeholder that inserts the current clipboard.") \
    CHOSEN(snippetCursor, snippet, "previews.snippet.cursor", "Cursor", "Pill of a snippet placeholder that marks where the insertion point goes.") \
    FORMAT(a11yFrom, "previews.a11y.from", "from %@", "Spoken in a clip's label; the argument is the application or device the clip was copied from.") \
    FORMAT(a11yDeletes, "previews.a11y.deletes", "deletes %@", "Spoken in the label of a clip that will be deleted; the argument is a relative time such as 'in 4 minutes'.") \
    FORMAT(a11yExpires, "previews.a11y.expires", "expires %@", "Spoken in the label of a one-time code; the argument is when the code expires, as a relative time.") \
    FORMAT(a11yOneTimeCode, "previews.a11y.oneTimeCode", "One-time code %@", "Starts the spoken label of a one-time code; the argument is its digits, one blank between each two.") \
    FORMAT(a11yHex, "previews.a11y.hex", "hex %@", "Spoken in the label of a colour clip; the argument is the colour's hex digits without the number sign.") \
    FORMAT(a11yContrastOnWhite, "previews.a11y.contrastOnWhite", "contrast %@ to 1 on white", "Spoken in the label of a colour clip; the argument is the contrast ratio against white, such as 8.6.") \
    FORMAT(a11yContrastOnBlack, "previews.a11y.contrastOnBlack", "contrast %@ to 1 on black", "Spoken in the label of a colour clip; the argument is the contrast ratio against black, such as 8.6.") \
    FORMAT(a11yContainsText, "previews.a11y.containsText", "contains text: %@", "Spoken in the label of an image clip; the argument is the first line of the text recognised in it.") \
    FORMAT(a11yStartsWith, "previews.a11y.startsWith", "starts with %@", "Spoken in the label of a code clip; the argument is the code's first line.") \
    CHOSEN(a11yKindText, a11yKind, "previews.a11y.kind.text", "text", "Spoken kind of a plain text clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindRichText, a11yKind, "previews.a11y.kind.richText", "rich text", "Spoken kind of a clip with formatting, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindMarkdown, a11yKind, "previews.a11y.kind.markdown", "Markdown", "Spoken kind of a Markdown clip; Markdown keeps its capital.") \
    CHOSEN(a11yKindLink, a11yKind, "previews.a11y.kind.link", "link", "Spoken kind of a web link clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindEmail, a11yKind, "previews.a11y.kind.email", "email address", "Spoken kind of an email address clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindPhone, a11yKind, "previews.a11y.kind.phone", "phone number", "Spoken kind of a phone number clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindAddress, a11yKind, "previews.a11y.kind.address", "address", "Spoken kind of a postal address clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindDate, a11yKind, "previews.a11y.kind.date", "date", "Spoken kind of a date clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindCode, a11yKind, "previews.a11y.kind.code", "code", "Spoken kind of a code clip in no recognised language, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindShellCommand, a11yKind, "previews.a11y.kind.shellCommand", "shell command", "Spoken kind of a terminal command clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindTable, a11yKind, "previews.a11y.kind.table", "table", "Spoken kind of a CSV or TSV clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindFilePath, a11yKind, "previews.a11y.kind.filePath", "file path", "Spoken kind of a file path clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindFile, a11yKind, "previews.a11y.kind.file", "file", "Spoken kind of a clip holding one file, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindImage, a11yKind, "previews.a11y.kind.image", "Image", "Spoken kind of an image clip; it starts the label: capitalised.") \
    CHOSEN(a11yKindPdf, a11yKind, "previews.a11y.kind.pdf", "PDF document", "Spoken kind of a PDF clip; PDF keeps its capitals.") \
    CHOSEN(a11yKindEmoji, a11yKind, "previews.a11y.kind.emoji", "emoji", "Spoken kind of an emoji clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindColor, a11yKind, "previews.a11y.kind.color", "Color", "Spoken kind of a colour clip; it starts the label, which goes on with the colour's name: capitalised.") \
    CHOSEN(a11yKindToken, a11yKind, "previews.a11y.kind.token", "web token", "Spoken kind of a JSON Web Token clip, in mid-sentence: lowercase.") \
    CHOSEN(a11yKindLanguageCode, a11yKind, "previews.a11y.kind.languageCode", "%@ code", "Spoken kind of code in a named language; it starts the label: capitalised. The argument is the language's name.") \
    CHOSEN(colorNameRed, colorName, "previews.color.name.red", "red", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameOrange, colorName, "previews.color.name.orange", "orange", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameBrown, colorName, "previews.color.name.brown", "brown", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameYellow, colorName, "previews.color.name.yellow", "yellow", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameGreen, colorName, "previews.color.name.green", "green", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameCyan, colorName, "previews.color.name.cyan", "cyan", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameBlue, colorName, "previews.color.name.blue", "blue", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameIndigo, colorName, "previews.color.name.indigo", "indigo", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNamePurple, colorName, "previews.color.name.purple", "purple", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNamePink, colorName, "previews.color.name.pink", "pink", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameGray, colorName, "previews.color.name.gray", "gray", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameBlack, colorName, "previews.color.name.black", "black", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorNameWhite, colorName, "previews.color.name.white", "white", "A colour name spoken for a colour clip, lowercase in mid-sentence.") \
    CHOSEN(colorModifierDeep, colorModifier, "previews.color.modifier.deep", "deep %@", "Spoken name of a dark shade of the colour named by the argument; the name may stand anywhere in the text.") \
    CHOSEN(colorModifierLight, colorModifier, "previews.color.modifier.light", "light %@", "Spoken name of a light tint of the colour named by the argument; the name may stand anywhere in the text.") \
    CHOSEN(colorModifierMuted, colorModifier, "previews.color.modifier.muted", "muted %@", "Spoken name of a greyish colour of the family named by the argument; the name may stand anywhere in the text.") \
    FORMAT(selftestSample, "previews.selftest.sample", "previews.selftest.sample", "Sentence the self-test prints to show that the previews' catalogue is present and localised.")
// clang-format on
