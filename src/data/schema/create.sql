-- Layout of a new Meltana database (Firebird 3, dialect 3, character set WIN1254).
--
-- Schema::create runs this file statement by statement; it also runs in isql.
-- Pieces that databases of the earlier version lack are tagged:
--   @upgrade     added to an older database by the fixed upgrade steps
--                (SchemaUpgrade::steps), so the tagged text matches them;
--   @follow-up   added to an older database by the statements SchemaUpgrade
--                runs after those steps (Schema::followUpStatements).
-- A tag on the first line of a statement covers the whole statement; a tag
-- on a later line (a column) covers that line.
-- Schema::oldLayoutStatements leaves all tagged pieces out.
--
-- Statements between two COMMITs run in one transaction: a table can be used
-- only once the transaction that made it is committed, and each commit of
-- layout changes costs several synchronous page writes.

-- Turkish collation for every text column, so that UPPER turns i into İ and
-- ı into I, and ORDER BY sorts names the Turkish way.
ALTER CHARACTER SET WIN1254 SET DEFAULT COLLATION PXW_TURK;
COMMIT;

/* ------------------------------------------------------------ Domains */

-- Flags "E"/"H" and one-letter codes. No default: a flag added to existing
-- rows by the upgrade stays empty.
CREATE DOMAIN DM_BOOLEAN AS VARCHAR(1);
CREATE DOMAIN DM_TL AS NUMERIC(18, 4);
CREATE DOMAIN DM_STR50 AS VARCHAR(50);
CREATE DOMAIN DM_STR100 AS VARCHAR(100);
CREATE DOMAIN DM_STR175 AS VARCHAR(175);
CREATE DOMAIN DM_DATE AS DATE;
COMMIT;

/* ------------------------------------------------------------- Tables */

-- Money columns are DM_TL (four decimals), quantities NUMERIC(18, 3).
-- Rows refer to each other by plain values: no foreign keys.

CREATE TABLE STOK (
    STOK_ID        INTEGER NOT NULL,
    BARKOD         VARCHAR(20),
    STOK_ADI       VARCHAR(100),
    ALIS_FIYATI    DM_TL,
    SATIS_FIYATI   DM_TL,
    KDV            INTEGER,
    BIRIM          VARCHAR(20),
    MEVCUT         NUMERIC(18, 3) DEFAULT 0,
    TERAZI_PLU     INTEGER,                                  -- @upgrade
    YERLI          DM_BOOLEAN,                               -- @upgrade
    BIRIM_FIYATI   DM_TL,                                    -- @upgrade
    URETIM_YERI    DM_STR50,                                 -- @upgrade
    VERI_ALMA      DM_BOOLEAN,                               -- @upgrade
    CONSTRAINT PK_STOK PRIMARY KEY (STOK_ID)
);

CREATE TABLE STOK_HAREKET (
    HAREKET_ID     INTEGER NOT NULL,
    STOK_ID        INTEGER,
    STOK_ADI       VARCHAR(100),
    HAREKET_TIPI   VARCHAR(1),
    MIKTAR         NUMERIC(18, 3),
    SAT_FIYAT      DM_TL,
    AL_FIYAT       DM_TL,
    KDV            INTEGER,
    KDV_TOPLAM     DM_TL,
    ARA_TOPLAM     DM_TL,
    GENEL_TOPLAM   DM_TL,
    SATIS_ID       INTEGER,
    ACIKLAMA       VARCHAR(100),
    BARKOD         VARCHAR(20),
    TARIH          DATE,
    CONSTRAINT PK_STOK_HAREKET PRIMARY KEY (HAREKET_ID)
);

CREATE TABLE SATIS (
    SATIS_ID       INTEGER NOT NULL,
    CARI_KODU      VARCHAR(30),
    CARI_ADI       VARCHAR(100),
    TARIH          DATE,
    ARA_TOPLAM     DM_TL,
    KDV_TOPLAM     DM_TL,
    GENEL_TOPLAM   DM_TL,
    ACIKLAMA       VARCHAR(50),
    CARI_ID        INTEGER,
    TIPI           DM_BOOLEAN,                               -- @upgrade
    SATIS_ACIKLAMA DM_STR100,                                -- @upgrade
    CONSTRAINT PK_SATIS PRIMARY KEY (SATIS_ID)
);

CREATE TABLE CARI (
    CARI_ID        INTEGER NOT NULL,
    CARI_KODU      VARCHAR(30),
    CARI_ADI       VARCHAR(100),
    ADRES_1        VARCHAR(100),
    ADRES_2        VARCHAR(100),
    IL             VARCHAR(50),
    ILCE           VARCHAR(50),
    TELEFON_1      VARCHAR(20),
    TELEFON_2      VARCHAR(20),
    CEP_TEL_1      VARCHAR(20),
    CEP_TEL_2      VARCHAR(20),
    V_DAIRESI      VARCHAR(50),
    V_NO           VARCHAR(20),
    BORC           DM_TL DEFAULT 0,
    ALACAK         DM_TL DEFAULT 0,
    BAKIYE         DM_TL DEFAULT 0,
    RISK_LIMITI    DM_TL,                                    -- @upgrade
    KARA_LISTE     DM_BOOLEAN,                               -- @upgrade
    CONSTRAINT PK_CARI PRIMARY KEY (CARI_ID)
);

CREATE TABLE CARI_HAREKET (
    HAREKET_ID     INTEGER NOT NULL,
    CARI_ID        INTEGER,
    TIPI           VARCHAR(10),
    ACIKLAMA       VARCHAR(100),
    BORC           DM_TL,
    ALACAK         DM_TL,
    TARIH          DATE,
    SATIS_ID       INTEGER,
    TURU           DM_BOOLEAN,                               -- @upgrade
    SATIS_ACIKLAMA DM_STR100,                                -- @upgrade
    CONSTRAINT PK_CARI_HAREKET PRIMARY KEY (HAREKET_ID)
);

-- KASIYER_SIFRE holds a salted one-way hash (about 100 characters).
CREATE TABLE KASIYER (
    KASIYER_ID           INTEGER NOT NULL,
    KASIYER_ADI          VARCHAR(50),
    KASIYER_SIFRE        VARCHAR(200),
    YONETICI             DM_BOOLEAN,                         -- @upgrade
    STOK_KARTI_DUZELT    DM_BOOLEAN,                         -- @upgrade
    STOK_KARTI_SIL       DM_BOOLEAN,                         -- @upgrade
    CARI_KART_DUZELT     DM_BOOLEAN,                         -- @upgrade
    CARI_KART_SIL        DM_BOOLEAN,                         -- @upgrade
    SATIS_FIYAT_DEGISTIR DM_BOOLEAN,                         -- @upgrade
    SATIS_SIL            DM_BOOLEAN,                         -- @upgrade
    CARI_HAREKET_DUZELT  DM_BOOLEAN,                         -- @upgrade
    CARI_HAREKET_SIL     DM_BOOLEAN,                         -- @upgrade
    TAHSILAT             DM_BOOLEAN,                         -- @upgrade
    ODEME                DM_BOOLEAN,                         -- @upgrade
    RAPORLAR             DM_BOOLEAN,                         -- @upgrade
    CONSTRAINT PK_KASIYER PRIMARY KEY (KASIYER_ID)
);

CREATE TABLE BUTON (
    BUTON_ID       INTEGER NOT NULL,
    GRUP           INTEGER,
    BUTON_NO       INTEGER,
    URUN_BARKOD    VARCHAR(20),
    BUTON_ACIKLAMA VARCHAR(50),
    DURUM          VARCHAR(1),
    CONSTRAINT PK_BUTON PRIMARY KEY (BUTON_ID)
);

CREATE TABLE KDV_TANIM (
    KDV_ID         INTEGER NOT NULL,
    KDV_ORANI      INTEGER,
    ACIKLAMA       VARCHAR(50),
    CONSTRAINT PK_KDV_TANIM PRIMARY KEY (KDV_ID)
);

CREATE TABLE BIRIM_TANIM (
    BIRIM_ID       INTEGER NOT NULL,
    BIRIM          VARCHAR(20),
    ACIKLAMA       VARCHAR(50),
    CONSTRAINT PK_BIRIM_TANIM PRIMARY KEY (BIRIM_ID)
);

-- The three tables of the later version are written the way the upgrade
-- writes them, so that a new and an upgraded database end up alike.

CREATE TABLE SATIS_ARTAN ( -- @upgrade
    SATIS_ARTAN_ID INTEGER NOT NULL,
    TARIH          DM_DATE,
    ARTAN_NO       INTEGER
);
ALTER TABLE SATIS_ARTAN ADD CONSTRAINT PK_SATIS_ARTAN PRIMARY KEY (SATIS_ARTAN_ID); -- @upgrade
-- One row per day: two tills starting the same day cannot both insert it.
ALTER TABLE SATIS_ARTAN ADD CONSTRAINT UQ_SATIS_ARTAN_TARIH UNIQUE (TARIH); -- @follow-up

CREATE TABLE BOLUM ( -- @upgrade
    BOLUM_ID       INTEGER NOT NULL,
    BOLUM_ADI      DM_STR50
);
ALTER TABLE BOLUM ADD CONSTRAINT PK_BOLUM PRIMARY KEY (BOLUM_ID); -- @upgrade

CREATE TABLE BOLUM_YAZICI ( -- @upgrade
    BOLUM_YAZICI_ID INTEGER NOT NULL,
    BOLUM_ID        INTEGER NOT NULL,
    YAZICI          DM_STR175
);
ALTER TABLE BOLUM_YAZICI ADD CONSTRAINT PK_BOLUM_YAZICI PRIMARY KEY (BOLUM_YAZICI_ID); -- @upgrade

-- The key a till gives each posting: a posting sent again (the connection
-- dropped while it was being committed) finds its first copy by it.
ALTER TABLE SATIS ADD KAYIT_ANAHTARI VARCHAR(36); -- @follow-up
CREATE UNIQUE INDEX SATIS_KAYIT_ANAHTARI ON SATIS (KAYIT_ANAHTARI); -- @follow-up

-- The stock and account changes of a sale, held until its commit (see
-- KAYIT_SONU below). Each transaction sees only its own rows.
CREATE GLOBAL TEMPORARY TABLE STOK_FARK ( -- @follow-up
    STOK_ID        INTEGER NOT NULL,
    FARK           NUMERIC(18, 3) NOT NULL
) ON COMMIT DELETE ROWS;
CREATE GLOBAL TEMPORARY TABLE CARI_FARK ( -- @follow-up
    CARI_ID        INTEGER NOT NULL,
    BORC           DM_TL NOT NULL,
    ALACAK         DM_TL NOT NULL
) ON COMMIT DELETE ROWS;

/* -------------------------------------------------------- Generators */

CREATE SEQUENCE GEN_STOK_ID;
CREATE SEQUENCE GEN_STOK_HAREKET_ID;
CREATE SEQUENCE GEN_SATIS_ID;
CREATE SEQUENCE GEN_CARI_ID;
CREATE SEQUENCE GEN_CARI_HAREKET_ID;
CREATE SEQUENCE GEN_KASIYER_ID;
CREATE SEQUENCE GEN_BUTON_ID;
CREATE SEQUENCE GEN_KDV_TANIM_ID;
CREATE SEQUENCE GEN_BIRIM_TANIM_ID;
CREATE SEQUENCE GEN_SATIS_ARTAN_ID;                          -- @upgrade
CREATE SEQUENCE GEN_BOLUM_ID;                                -- @upgrade
CREATE SEQUENCE GEN_BOLUM_YAZICI_ID;                         -- @upgrade

/* ----------------------------------------------------------- Indexes */

-- Barcode look-ups of the sales screen.
CREATE INDEX STOK_IDX1 ON STOK (BARKOD);                     -- @upgrade

-- Date ranges of the reports and statements.
CREATE INDEX STOK_HAREKET_TARIH ON STOK_HAREKET (TARIH);
CREATE INDEX CARI_HAREKET_TARIH ON CARI_HAREKET (TARIH);
CREATE INDEX SATIS_TARIH ON SATIS (TARIH);

-- The lines and account rows of a sale (recall, deletion), the movements of
-- a product and of an account.
CREATE INDEX STOK_HAREKET_SATIS_ID ON STOK_HAREKET (SATIS_ID);
CREATE INDEX STOK_HAREKET_STOK_ID ON STOK_HAREKET (STOK_ID);
CREATE INDEX CARI_HAREKET_SATIS_ID ON CARI_HAREKET (SATIS_ID);
CREATE INDEX CARI_HAREKET_CARI_ID ON CARI_HAREKET (CARI_ID);

-- Name searches of the product list: the name as searched, upper-cased, so
-- that a typed beginning is found through the index and the list can be read
-- in name order a screenful at a time.
CREATE INDEX STOK_ADI_UPPER ON STOK COMPUTED BY (UPPER(STOK_ADI)); -- @follow-up

-- Customer codes typed in the barcode line, cashier names at login.
CREATE INDEX CARI_KODU_IDX ON CARI (CARI_KODU);

-- One customer per code and one product per barcode, kept by the database:
-- of two tills saving the same code at the same moment, the later insert
-- waits for the earlier commit and is then refused, so a sale on account or
-- a scanned barcode always finds one card. An older database that already
-- holds a repeated code cannot take its key; it keeps working, the login
-- names the repeats to the administrator, and the key is added at the first
-- start after they are gone. Where a code still repeats, every look-up takes
-- the card made first (the lowest CARI_ID or STOK_ID).
ALTER TABLE CARI ADD CONSTRAINT UQ_CARI_KODU UNIQUE (CARI_KODU); -- @follow-up
ALTER TABLE STOK ADD CONSTRAINT UQ_STOK_BARKOD UNIQUE (BARKOD); -- @follow-up

-- Code and name searches of the customer list, as searched (upper-cased):
-- a typed beginning and the footer's count are found through the index.
CREATE INDEX CARI_KODU_UPPER ON CARI COMPUTED BY (UPPER(CARI_KODU)); -- @follow-up
CREATE INDEX CARI_ADI_UPPER ON CARI COMPUTED BY (UPPER(CARI_ADI)); -- @follow-up
CREATE INDEX KASIYER_ADI_IDX ON KASIYER (KASIYER_ADI);
COMMIT;

/* -------------------------------------------- Rules the database keeps */

SET TERM ^ ;

-- Stock on hand follows the stock movements: "G" (goods in) raises
-- MEVCUT by MIKTAR, "C" (goods out) lowers it. A change first undoes the
-- old row, then applies the new one, so that a changed product, direction
-- or quantity all come out right.
CREATE TRIGGER STOK_HAREKET_MEVCUT FOR STOK_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE FARK NUMERIC(18, 3);
BEGIN
    IF (NOT INSERTING) THEN
    BEGIN
        FARK = CASE OLD.HAREKET_TIPI WHEN 'G' THEN -OLD.MIKTAR WHEN 'C' THEN OLD.MIKTAR ELSE 0 END;
        IF (OLD.STOK_ID IS NOT NULL AND COALESCE(FARK, 0) <> 0) THEN
            UPDATE STOK SET MEVCUT = COALESCE(MEVCUT, 0) + :FARK WHERE STOK_ID = OLD.STOK_ID;
    END
    IF (NOT DELETING) THEN
    BEGIN
        FARK = CASE NEW.HAREKET_TIPI WHEN 'G' THEN NEW.MIKTAR WHEN 'C' THEN -NEW.MIKTAR ELSE 0 END;
        IF (NEW.STOK_ID IS NOT NULL AND COALESCE(FARK, 0) <> 0) THEN
            UPDATE STOK SET MEVCUT = COALESCE(MEVCUT, 0) + :FARK WHERE STOK_ID = NEW.STOK_ID;
    END
END^

-- Account totals follow the account movements: BORC sums BORC over the
-- "BORÇ" rows, ALACAK sums ALACAK over the "ALACAK" rows, and BAKIYE is
-- BORC - ALACAK. Undo the old row, apply the new one.
CREATE TRIGGER CARI_HAREKET_BAKIYE FOR CARI_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE D_BORC DM_TL;
DECLARE VARIABLE D_ALACAK DM_TL;
BEGIN
    IF (NOT INSERTING) THEN
    BEGIN
        D_BORC = CASE WHEN OLD.TIPI = 'BORÇ' THEN COALESCE(OLD.BORC, 0) ELSE 0 END;
        D_ALACAK = CASE WHEN OLD.TIPI = 'ALACAK' THEN COALESCE(OLD.ALACAK, 0) ELSE 0 END;
        IF (OLD.CARI_ID IS NOT NULL AND (D_BORC <> 0 OR D_ALACAK <> 0)) THEN
            UPDATE CARI
               SET BORC = COALESCE(BORC, 0) - :D_BORC,
                   ALACAK = COALESCE(ALACAK, 0) - :D_ALACAK,
                   BAKIYE = (COALESCE(BORC, 0) - :D_BORC) - (COALESCE(ALACAK, 0) - :D_ALACAK)
             WHERE CARI_ID = OLD.CARI_ID;
    END
    IF (NOT DELETING) THEN
    BEGIN
        D_BORC = CASE WHEN NEW.TIPI = 'BORÇ' THEN COALESCE(NEW.BORC, 0) ELSE 0 END;
        D_ALACAK = CASE WHEN NEW.TIPI = 'ALACAK' THEN COALESCE(NEW.ALACAK, 0) ELSE 0 END;
        IF (NEW.CARI_ID IS NOT NULL AND (D_BORC <> 0 OR D_ALACAK <> 0)) THEN
            UPDATE CARI
               SET BORC = COALESCE(BORC, 0) + :D_BORC,
                   ALACAK = COALESCE(ALACAK, 0) + :D_ALACAK,
                   BAKIYE = (COALESCE(BORC, 0) + :D_BORC) - (COALESCE(ALACAK, 0) + :D_ALACAK)
             WHERE CARI_ID = NEW.CARI_ID;
    END
END^

-- Deleting a sale (or purchase) header removes its lines and account rows;
-- the two triggers above then give the stock and the balance back.
CREATE TRIGGER SATIS_HAREKET_SIL FOR SATIS
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM STOK_HAREKET WHERE SATIS_ID = OLD.SATIS_ID;
    DELETE FROM CARI_HAREKET WHERE SATIS_ID = OLD.SATIS_ID;
END^

-- Takes the day's next sale number: raises the day's ARTAN_NO by one in a
-- single update and returns it, or makes the day's row with 1. Tills that
-- meet on the same row (or both make the day's row) try again inside, so
-- every till gets a number of its own.
CREATE PROCEDURE SATIS_NO_AL (TARIH DATE) -- @follow-up
RETURNS (ARTAN_NO INTEGER)
AS
DECLARE VARIABLE DENEME INTEGER = 0;
BEGIN
    WHILE (1 = 1) DO
    BEGIN
        DENEME = DENEME + 1;
        BEGIN
            UPDATE SATIS_ARTAN
               SET ARTAN_NO = COALESCE(ARTAN_NO, 0) + 1
             WHERE TARIH = :TARIH
             ORDER BY SATIS_ARTAN_ID
              ROWS 1
         RETURNING ARTAN_NO INTO :ARTAN_NO;
            IF (ROW_COUNT = 0) THEN
            BEGIN
                INSERT INTO SATIS_ARTAN (SATIS_ARTAN_ID, TARIH, ARTAN_NO)
                VALUES (NEXT VALUE FOR GEN_SATIS_ARTAN_ID, :TARIH, 1);
                ARTAN_NO = 1;
            END
            EXIT;
            WHEN GDSCODE unique_key_violation, GDSCODE no_dup, GDSCODE update_conflict,
                 GDSCODE deadlock, GDSCODE lock_conflict, GDSCODE lock_timeout DO
            BEGIN
                IF (DENEME >= 10) THEN
                    EXCEPTION;
            END
        END
    END
END^

-- The rules above as a sale posts them. A row of stock or account totals
-- that every sale changes (the cash customer, a popular product) would
-- otherwise stay locked from a sale's first line to its commit, so one till
-- that stops mid-sale (power cut, cable pulled) would hold every other till
-- until the server noticed it was gone. A transaction that sets the context
-- variable MELTANA_ERTELE to '1' (a sale's posting) notes its changes in
-- STOK_FARK and CARI_FARK instead, and KAYIT_SONU applies them inside the
-- commit call itself, in order of key: the rows are locked only while the
-- server commits, never while it waits for a till. Other writers keep the
-- immediate rule. They replace the two triggers above.
CREATE TRIGGER STOK_HAREKET_STOK_FARKI FOR STOK_HAREKET -- @follow-up
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE FARK NUMERIC(18, 3);
DECLARE VARIABLE ERTELE VARCHAR(1);
BEGIN
    ERTELE = RDB$GET_CONTEXT('USER_TRANSACTION', 'MELTANA_ERTELE');
    IF (NOT INSERTING) THEN
    BEGIN
        FARK = CASE OLD.HAREKET_TIPI WHEN 'G' THEN -OLD.MIKTAR WHEN 'C' THEN OLD.MIKTAR ELSE 0 END;
        IF (OLD.STOK_ID IS NOT NULL AND COALESCE(FARK, 0) <> 0) THEN
        BEGIN
            IF (ERTELE = '1') THEN
                INSERT INTO STOK_FARK (STOK_ID, FARK) VALUES (OLD.STOK_ID, :FARK);
            ELSE
                UPDATE STOK SET MEVCUT = COALESCE(MEVCUT, 0) + :FARK WHERE STOK_ID = OLD.STOK_ID;
        END
    END
    IF (NOT DELETING) THEN
    BEGIN
        FARK = CASE NEW.HAREKET_TIPI WHEN 'G' THEN NEW.MIKTAR WHEN 'C' THEN -NEW.MIKTAR ELSE 0 END;
        IF (NEW.STOK_ID IS NOT NULL AND COALESCE(FARK, 0) <> 0) THEN
        BEGIN
            IF (ERTELE = '1') THEN
                INSERT INTO STOK_FARK (STOK_ID, FARK) VALUES (NEW.STOK_ID, :FARK);
            ELSE
                UPDATE STOK SET MEVCUT = COALESCE(MEVCUT, 0) + :FARK WHERE STOK_ID = NEW.STOK_ID;
        END
    END
END^

CREATE TRIGGER CARI_HAREKET_CARI_FARKI FOR CARI_HAREKET -- @follow-up
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE D_BORC DM_TL;
DECLARE VARIABLE D_ALACAK DM_TL;
DECLARE VARIABLE ERTELE VARCHAR(1);
BEGIN
    ERTELE = RDB$GET_CONTEXT('USER_TRANSACTION', 'MELTANA_ERTELE');
    IF (NOT INSERTING) THEN
    BEGIN
        D_BORC = CASE WHEN OLD.TIPI = 'BORÇ' THEN COALESCE(OLD.BORC, 0) ELSE 0 END;
        D_ALACAK = CASE WHEN OLD.TIPI = 'ALACAK' THEN COALESCE(OLD.ALACAK, 0) ELSE 0 END;
        IF (OLD.CARI_ID IS NOT NULL AND (D_BORC <> 0 OR D_ALACAK <> 0)) THEN
        BEGIN
            IF (ERTELE = '1') THEN
                INSERT INTO CARI_FARK (CARI_ID, BORC, ALACAK) VALUES (OLD.CARI_ID, -:D_BORC, -:D_ALACAK);
            ELSE
                UPDATE CARI
                   SET BORC = COALESCE(BORC, 0) - :D_BORC,
                       ALACAK = COALESCE(ALACAK, 0) - :D_ALACAK,
                       BAKIYE = (COALESCE(BORC, 0) - :D_BORC) - (COALESCE(ALACAK, 0) - :D_ALACAK)
                 WHERE CARI_ID = OLD.CARI_ID;
        END
    END
    IF (NOT DELETING) THEN
    BEGIN
        D_BORC = CASE WHEN NEW.TIPI = 'BORÇ' THEN COALESCE(NEW.BORC, 0) ELSE 0 END;
        D_ALACAK = CASE WHEN NEW.TIPI = 'ALACAK' THEN COALESCE(NEW.ALACAK, 0) ELSE 0 END;
        IF (NEW.CARI_ID IS NOT NULL AND (D_BORC <> 0 OR D_ALACAK <> 0)) THEN
        BEGIN
            IF (ERTELE = '1') THEN
                INSERT INTO CARI_FARK (CARI_ID, BORC, ALACAK) VALUES (NEW.CARI_ID, :D_BORC, :D_ALACAK);
            ELSE
                UPDATE CARI
                   SET BORC = COALESCE(BORC, 0) + :D_BORC,
                       ALACAK = COALESCE(ALACAK, 0) + :D_ALACAK,
                       BAKIYE = (COALESCE(BORC, 0) + :D_BORC) - (COALESCE(ALACAK, 0) + :D_ALACAK)
                 WHERE CARI_ID = NEW.CARI_ID;
        END
    END
END^

-- Applies a posting's noted changes while it commits. Two tills that meet
-- on a row: the later one waits for the other's commit (milliseconds, since
-- no till holds these rows between calls), then tries the row again. A row
-- held longer (another writer that stopped before its commit) ends the wait
-- with the transaction's lock time-out, which is not tried again here: the
-- commit fails, nothing of the sale is stored, and the till decides.
CREATE TRIGGER KAYIT_SONU -- @follow-up
ACTIVE ON TRANSACTION COMMIT POSITION 0
AS
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE FARK NUMERIC(18, 3);
DECLARE VARIABLE D_BORC DM_TL;
DECLARE VARIABLE D_ALACAK DM_TL;
DECLARE VARIABLE DENEME INTEGER;
DECLARE VARIABLE BASLA TIMESTAMP;
BEGIN
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MELTANA_ERTELE') IS DISTINCT FROM '1') THEN
        EXIT;
    FOR SELECT STOK_ID, SUM(FARK) FROM STOK_FARK GROUP BY STOK_ID ORDER BY STOK_ID INTO :ID, :FARK DO
    BEGIN
        DENEME = 0;
        WHILE (FARK <> 0) DO
        BEGIN
            DENEME = DENEME + 1;
            BASLA = CAST('NOW' AS TIMESTAMP);
            BEGIN
                UPDATE STOK SET MEVCUT = COALESCE(MEVCUT, 0) + :FARK WHERE STOK_ID = :ID;
                LEAVE;
                WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO
                BEGIN
                    IF (DENEME >= 50 OR DATEDIFF(MILLISECOND FROM BASLA TO CAST('NOW' AS TIMESTAMP)) > 500) THEN
                        EXCEPTION;
                END
            END
        END
    END
    FOR SELECT CARI_ID, SUM(BORC), SUM(ALACAK) FROM CARI_FARK GROUP BY CARI_ID ORDER BY CARI_ID
        INTO :ID, :D_BORC, :D_ALACAK DO
    BEGIN
        DENEME = 0;
        WHILE (D_BORC <> 0 OR D_ALACAK <> 0) DO
        BEGIN
            DENEME = DENEME + 1;
            BASLA = CAST('NOW' AS TIMESTAMP);
            BEGIN
                UPDATE CARI
                   SET BORC = COALESCE(BORC, 0) + :D_BORC,
                       ALACAK = COALESCE(ALACAK, 0) + :D_ALACAK,
                       BAKIYE = (COALESCE(BORC, 0) + :D_BORC) - (COALESCE(ALACAK, 0) + :D_ALACAK)
                 WHERE CARI_ID = :ID;
                LEAVE;
                WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict DO
                BEGIN
                    IF (DENEME >= 50 OR DATEDIFF(MILLISECOND FROM BASLA TO CAST('NOW' AS TIMESTAMP)) > 500) THEN
                        EXCEPTION;
                END
            END
        END
    END
END^

SET TERM ; ^
COMMIT;

DROP TRIGGER STOK_HAREKET_MEVCUT; -- @follow-up
DROP TRIGGER CARI_HAREKET_BAKIYE; -- @follow-up
COMMIT;

/* ------------------------------------------------------------ Day close */

-- Every sale, purchase, collection and payment carries the till that wrote
-- it (KASA) and the server's moment of writing (KAYIT_ZAMANI), both set by
-- the triggers below, never by the till's own clock. Z_ID is the day close
-- (Z_RAPOR) that took the posting into its figures: NULL while the posting
-- belongs to its till's open period. A close marks the open rows of its till
-- in its own transaction, so a posting another transaction commits after
-- that moment stays NULL and falls into the next period; rows of an older
-- database (KASA NULL) fall into the first close made. The account rows of
-- a sale follow their SATIS row; only rows entered by hand are marked.
ALTER TABLE SATIS ADD KASA VARCHAR(50); -- @follow-up
ALTER TABLE SATIS ADD KAYIT_ZAMANI TIMESTAMP; -- @follow-up
ALTER TABLE SATIS ADD Z_ID INTEGER; -- @follow-up
ALTER TABLE CARI_HAREKET ADD KASA VARCHAR(50); -- @follow-up
ALTER TABLE CARI_HAREKET ADD KAYIT_ZAMANI TIMESTAMP; -- @follow-up
ALTER TABLE CARI_HAREKET ADD Z_ID INTEGER; -- @follow-up

-- The rights of cash in and out, and of seeing the expected cash before the
-- count of a day close.
ALTER TABLE KASIYER ADD KASA_HAREKET DM_BOOLEAN; -- @follow-up
ALTER TABLE KASIYER ADD Z_BEKLENEN DM_BOOLEAN; -- @follow-up

-- Cash put into the drawer (YON "G") or taken out of it (YON "C").
CREATE TABLE KASA_HAREKET ( -- @follow-up
    KASA_HAREKET_ID INTEGER NOT NULL,
    KASA            VARCHAR(50),
    YON             VARCHAR(1),
    TUTAR           DM_TL,
    ACIKLAMA        DM_STR100,
    KASIYER_ID      INTEGER,
    KASIYER_ADI     VARCHAR(50),
    KAYIT_ZAMANI    TIMESTAMP,
    Z_ID            INTEGER,
    CONSTRAINT PK_KASA_HAREKET PRIMARY KEY (KASA_HAREKET_ID)
);
CREATE SEQUENCE GEN_KASA_HAREKET_ID; -- @follow-up

-- The trace of a deleted sale: its header and lines as they were, who
-- deleted it, when and on which till. Written in the deletion's own
-- transaction; the program offers no way to change or delete it.
CREATE TABLE SILINEN_SATIS ( -- @follow-up
    SILINEN_ID      INTEGER NOT NULL,
    SATIS_ID        INTEGER,
    TARIH           DATE,
    TIPI            VARCHAR(1),
    ACIKLAMA        VARCHAR(50),
    GENEL_TOPLAM    DM_TL,
    CARI_ID         INTEGER,
    CARI_KODU       VARCHAR(30),
    CARI_ADI        VARCHAR(100),
    SATIS_ACIKLAMA  DM_STR100,
    SATIS_KASA      VARCHAR(50),
    SATIS_ZAMANI    TIMESTAMP,
    KASA            VARCHAR(50),
    KASIYER_ID      INTEGER,
    KASIYER_ADI     VARCHAR(50),
    SILME_ZAMANI    TIMESTAMP,
    Z_ID            INTEGER,
    CONSTRAINT PK_SILINEN_SATIS PRIMARY KEY (SILINEN_ID)
);
CREATE SEQUENCE GEN_SILINEN_SATIS_ID; -- @follow-up
CREATE TABLE SILINEN_SATIS_SATIR ( -- @follow-up
    SILINEN_SATIR_ID INTEGER NOT NULL,
    SILINEN_ID      INTEGER NOT NULL,
    STOK_ID         INTEGER,
    STOK_ADI        VARCHAR(100),
    BARKOD          VARCHAR(20),
    MIKTAR          NUMERIC(18, 3),
    SAT_FIYAT       DM_TL,
    KDV             INTEGER,
    GENEL_TOPLAM    DM_TL,
    CONSTRAINT PK_SILINEN_SATIS_SATIR PRIMARY KEY (SILINEN_SATIR_ID)
);
CREATE SEQUENCE GEN_SILINEN_SATIS_SATIR_ID; -- @follow-up

-- A day close (Z) of one till, numbered per till from 1 without gaps: the
-- unique key refuses a second close with the same number, the trigger below
-- any number that is not the till's last plus one. Its figures are stored
-- whole with it (Z_RAPOR_KALEM) and never change.
CREATE TABLE Z_RAPOR ( -- @follow-up
    Z_ID            INTEGER NOT NULL,
    KASA            VARCHAR(50) NOT NULL,
    Z_NO            INTEGER NOT NULL,
    KAYIT_ZAMANI    TIMESTAMP,
    KASIYER_ID      INTEGER,
    KASIYER_ADI     VARCHAR(50),
    ACILIS          DM_TL,
    BEKLENEN        DM_TL,
    SAYILAN         DM_TL,
    FARK            DM_TL,
    BIRAKILAN       DM_TL,
    SATIS_TOPLAM    DM_TL,
    SATIS_SAYISI    INTEGER,
    CONSTRAINT PK_Z_RAPOR PRIMARY KEY (Z_ID)
);
ALTER TABLE Z_RAPOR ADD CONSTRAINT UQ_Z_RAPOR_KASA_NO UNIQUE (KASA, Z_NO); -- @follow-up
CREATE SEQUENCE GEN_Z_RAPOR_ID; -- @follow-up
-- The lines of a Z as printed: BOLUM "G" a figure, "K" a VAT rate (TUTAR
-- the base, EK the VAT), "S" a deleted sale, "D" a denomination counted.
CREATE TABLE Z_RAPOR_KALEM ( -- @follow-up
    Z_ID            INTEGER NOT NULL,
    SIRA            INTEGER NOT NULL,
    BOLUM           VARCHAR(1),
    ETIKET          VARCHAR(150),
    TUTAR           DM_TL,
    EK              DM_TL,
    ADET            INTEGER,
    CONSTRAINT PK_Z_RAPOR_KALEM PRIMARY KEY (Z_ID, SIRA)
);
CREATE EXCEPTION Z_RAPOR_SIRA 'Z number out of sequence'; -- @follow-up
CREATE EXCEPTION KAYIT_DEGISMEZ 'Closed record cannot be changed'; -- @follow-up
CREATE INDEX SATIS_Z_ID ON SATIS (Z_ID); -- @follow-up
CREATE INDEX CARI_HAREKET_Z_ID ON CARI_HAREKET (Z_ID); -- @follow-up
CREATE INDEX KASA_HAREKET_Z_ID ON KASA_HAREKET (Z_ID); -- @follow-up
CREATE INDEX SILINEN_SATIS_Z_ID ON SILINEN_SATIS (Z_ID); -- @follow-up
CREATE INDEX SILINEN_SATIS_SATIR_ID ON SILINEN_SATIS_SATIR (SILINEN_ID); -- @follow-up
COMMIT;

SET TERM ^ ;

-- The till from the session (see db::ConnectParams::kasa) unless the
-- statement names one; the moment always from the server. A context value
-- holds the bytes the connection sent (UTF8): read back as UTF8, so that a
-- name with Turkish letters is stored as it was given.
CREATE TRIGGER SATIS_KASA_ZAMANI FOR SATIS -- @follow-up
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.KASA = COALESCE(NEW.KASA, CAST(RDB$GET_CONTEXT('USER_SESSION', 'MELTANA_KASA') AS VARCHAR(50) CHARACTER SET UTF8));
    NEW.KAYIT_ZAMANI = CURRENT_TIMESTAMP;
    NEW.Z_ID = NULL;
END^

CREATE TRIGGER CARI_HAREKET_KASA_ZAMANI FOR CARI_HAREKET -- @follow-up
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.KASA = COALESCE(NEW.KASA, CAST(RDB$GET_CONTEXT('USER_SESSION', 'MELTANA_KASA') AS VARCHAR(50) CHARACTER SET UTF8));
    NEW.KAYIT_ZAMANI = CURRENT_TIMESTAMP;
    NEW.Z_ID = NULL;
END^

CREATE TRIGGER KASA_HAREKET_ZAMANI FOR KASA_HAREKET -- @follow-up
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    NEW.KAYIT_ZAMANI = CURRENT_TIMESTAMP;
    NEW.Z_ID = NULL;
END^

-- A deleted sale's trace takes the server's moment; once written only its
-- close (Z_ID, from empty) may be set, and it is never deleted.
CREATE TRIGGER SILINEN_SATIS_KORU FOR SILINEN_SATIS -- @follow-up
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (INSERTING) THEN
    BEGIN
        NEW.SILME_ZAMANI = CURRENT_TIMESTAMP;
        NEW.Z_ID = NULL;
    END
    ELSE IF (DELETING OR OLD.Z_ID IS NOT NULL OR NEW.SILINEN_ID IS DISTINCT FROM OLD.SILINEN_ID
             OR NEW.GENEL_TOPLAM IS DISTINCT FROM OLD.GENEL_TOPLAM OR NEW.KASA IS DISTINCT FROM OLD.KASA
             OR NEW.KASIYER_ADI IS DISTINCT FROM OLD.KASIYER_ADI
             OR NEW.SILME_ZAMANI IS DISTINCT FROM OLD.SILME_ZAMANI) THEN
        EXCEPTION KAYIT_DEGISMEZ;
END^

CREATE TRIGGER SILINEN_SATIS_SATIR_KORU FOR SILINEN_SATIS_SATIR -- @follow-up
ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
    EXCEPTION KAYIT_DEGISMEZ;
END^

-- A Z takes the till's next number and the server's moment, and stays as
-- written.
CREATE TRIGGER Z_RAPOR_KORU FOR Z_RAPOR -- @follow-up
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (NOT INSERTING) THEN
        EXCEPTION KAYIT_DEGISMEZ;
    IF (NEW.Z_NO IS DISTINCT FROM
        (SELECT COALESCE(MAX(Z_NO), 0) + 1 FROM Z_RAPOR WHERE KASA = NEW.KASA)) THEN
        EXCEPTION Z_RAPOR_SIRA;
    NEW.KAYIT_ZAMANI = CURRENT_TIMESTAMP;
END^

CREATE TRIGGER Z_RAPOR_KALEM_KORU FOR Z_RAPOR_KALEM -- @follow-up
ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
    EXCEPTION KAYIT_DEGISMEZ;
END^

SET TERM ; ^
COMMIT;

/* ------------------------------------------------ Rows the program expects */

-- The cash customer: every sale starts with it, its account rows form the
-- till's cash book.
INSERT INTO CARI (CARI_ID, CARI_KODU, CARI_ADI, BORC, ALACAK, BAKIYE)
VALUES (0, 'NAKİT', 'NAKİT SATIŞ', 0, 0, 0);

-- Three pages of twenty quick-sale buttons, all free.
SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE GRUP INTEGER = 1;
DECLARE VARIABLE BUTON_NO INTEGER;
BEGIN
    WHILE (GRUP <= 3) DO
    BEGIN
        BUTON_NO = 1;
        WHILE (BUTON_NO <= 20) DO
        BEGIN
            INSERT INTO BUTON (BUTON_ID, GRUP, BUTON_NO, DURUM)
            VALUES (NEXT VALUE FOR GEN_BUTON_ID, :GRUP, :BUTON_NO, 'H');
            BUTON_NO = BUTON_NO + 1;
        END
        GRUP = GRUP + 1;
    END
END^
SET TERM ; ^

-- The VAT rates whose totals the sales screen shows: 1, 10 and 20 are in
-- force since July 2023; 8 and 18 stay for goods and sales of before.
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 0, '%0 KDV');
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 1, '%1 KDV');
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 8, '%8 KDV');
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 10, '%10 KDV');
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 18, '%18 KDV');
INSERT INTO KDV_TANIM (KDV_ID, KDV_ORANI, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_KDV_TANIM_ID, 20, '%20 KDV');

-- Common units of a grocery.
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'ADET', 'ADET');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'KG', 'KİLOGRAM');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'GR', 'GRAM');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'LT', 'LİTRE');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'METRE', 'METRE');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'PAKET', 'PAKET');
INSERT INTO BIRIM_TANIM (BIRIM_ID, BIRIM, ACIKLAMA) VALUES (NEXT VALUE FOR GEN_BIRIM_TANIM_ID, 'KOLİ', 'KOLİ');
COMMIT;

/* ------------------------------------------------ Indexes of the reports */

-- The sales list and the turnover list read a date range in date order a
-- page at a time, each page continuing after the date and key of the last
-- row read: an index on (date, key) serves both the range and the order.
-- An older database gets them from the upgrade.
CREATE INDEX SATIS_TARIH_ID ON SATIS (TARIH, SATIS_ID); -- @follow-up
CREATE INDEX STOK_HAREKET_TARIH_ID ON STOK_HAREKET (TARIH, HAREKET_ID); -- @follow-up
COMMIT;

/* ------------------------------------------------------------ Returns */

-- A return is a SATIS row of its own kind (TIPI 'I') whose goods come back
-- in ('G'). IADE_SATIS_ID names the sale it returns (empty for a return
-- without a receipt); IADE_HAREKET_ID names, on each line of a return, the
-- line of that sale it takes back, so that what is still returnable is the
-- line's quantity less the quantities of the lines that point to it.
ALTER TABLE SATIS ADD IADE_SATIS_ID INTEGER; -- @follow-up
ALTER TABLE STOK_HAREKET ADD IADE_HAREKET_ID INTEGER; -- @follow-up
-- The cashier's rights of returns: with a receipt, and without one.
ALTER TABLE KASIYER ADD IADE DM_BOOLEAN; -- @follow-up
ALTER TABLE KASIYER ADD IADESIZ_FIS DM_BOOLEAN; -- @follow-up
COMMIT;
CREATE INDEX SATIS_IADE_SATIS_ID ON SATIS (IADE_SATIS_ID); -- @follow-up
CREATE INDEX STOK_HAREKET_IADE_HAREKET_ID ON STOK_HAREKET (IADE_HAREKET_ID); -- @follow-up
COMMIT;

-- A sale whose goods were taken back cannot be deleted: the return would
-- point at nothing and its refund would stand without its sale. The check
-- is the database's, so no till can delete while another posts the return
-- (the return locks the sale's row, the delete must wait for it).
CREATE EXCEPTION IADESI_VAR 'Sale has returns'; -- @follow-up
COMMIT;

SET TERM ^ ;

CREATE TRIGGER SATIS_IADESI_VAR FOR SATIS -- @follow-up
ACTIVE BEFORE DELETE POSITION 1
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM SATIS WHERE IADE_SATIS_ID = OLD.SATIS_ID)) THEN
        EXCEPTION IADESI_VAR;
END^

SET TERM ; ^
COMMIT;
