-- =====================================================================
-- Vekora installation schema (SQLite 3)
--
-- Creates every table of a new, empty Vekora database and fills only the
-- program groups (SYS_COMPOSE_TABLE) and programs (SYS_PROGRAM_TABLE)
-- that the rights system works with. Every other table starts empty,
-- SYS_USER_TABLE included, so that the first start runs the enrolment.
--
-- Conventions
--   * Table and column names are upper case, exactly as the program's
--     statements spell them.
--   * VARCHAR(n): n is the width in bytes of GBK text (an ASCII character
--     takes 1 byte, a Chinese character 2). The program refuses a value
--     longer than its column. Where a width is a choice of this file and
--     not a fixed rule of the program, the column carries a short note.
--   * The stamp columns CREATE_NAME, EDIT_NAME and VERIFY_NAME take a user
--     name, so they are as wide as SYS_USER_TABLE.USE_NAME (20 bytes).
--   * DATE columns hold ISO text "YYYY-MM-DD", DATETIME "YYYY-MM-DD hh:mm:ss".
--   * Amounts, prices, quantities and other floating numbers are DOUBLE.
--   * No foreign keys, triggers or views: the program makes its own
--     reference checks before it deletes a row.
--   * The file is one script for sqlite3_exec(). It holds no semicolon
--     outside the statement ends, so it may also be split at them.
--
-- Tables (49), by area
--
--   Users, rights, settings (5)
--     SYS_USER_TABLE            operators who may log in
--     SYS_COMPOSE_TABLE         program groups (top-level menu items)
--     SYS_PROGRAM_TABLE         programs of each group, with the rights that apply
--     SYS_RIGHT_TABLE           rights of each operator per program
--     SYS_ID_TABLE              numbering switches and other program-wide settings
--
--   Per-operator grid layouts (12)
--     SYS_CAR1_TABLE            vehicle archive, vehicle grid
--     SYS_CAR2_TABLE            vehicle archive, document grid
--     SYS_CAR3_TABLE            vehicle archive, work-task grid
--     SYS_CAR4_TABLE            vehicle archive, repair grid
--     SYS_CAR_WORK_TABLE        work-task screen
--     SYS_CAR_REPAIR_TABLE      repair screen
--     SYS_MONEY_INTO_OUT_TABLE  income and expenditure ledger
--     SYS_OPERATION_MAN_TABLE   employee screen
--     SYS_SELECT_WORK_MONEY_TABLE    money items of a work task
--     SYS_SELECT_REPAIR_MONEY_TABLE  money items of a repair
--     SYS_CAR_AWAKE_TABLE       reminder screen
--     SYS_SELECT_CAR_AWAKE_TABLE     reminder window of one vehicle
--
--   Output and maintenance (2)
--     SYS_PRINT_TABLE           page margins per report
--     SYS_BACK_TABLE            backup log (kept out of packing, not used by statements)
--
--   Category trees (4)
--     QX_CAR_TYPE_TABLE         vehicle categories
--     QX_WORK_TYPE_TABLE        work-task categories
--     QX_REPAIR_TYPE_TABLE      repair categories
--     QX_MONEY_INTO_OUT_TYPE_TABLE   money categories
--
--   Money names (3)
--     QX_MONEY_NAME_TABLE       money names per money category
--     QX_WORK_MONEY_NAME_TABLE  look-up list: money names of work-task items
--     QX_REPAIR_MONEY_NAME_TABLE     look-up list: money names of repair items
--
--   Company, departments, employees (8)
--     SYS_COMPANY_TABLE         the company (row G001) and its department tree
--     QX_EMPLOYEE_TABLE         employees
--     QX_EMPLOYEE_POST_TABLE    look-up list: posts
--     QX_EMPLOYEE_MARRIAGE_TABLE     look-up list: marital status
--     QX_EMPLOYEE_CULTURE_LEVEL_TABLE  look-up list: education
--     QX_EMPLOYEE_TECHNIC_POST_TABLE   look-up list: technical titles
--     QX_EMPLOYEE_BANK_TABLE    look-up list: banks
--     QX_EMPLOYEE_DRIVER_TYPE_TABLE    look-up list: licensed vehicle classes
--
--   Vehicles (4)
--     QX_CAR_TABLE              vehicle archive
--     QX_CAR_STATUS_TABLE       look-up list: vehicle states
--     QX_CAR_PICTURE_TABLE      pictures of a vehicle
--     QX_CAR_FILE_TABLE         documents attached to a vehicle
--
--   Work tasks (3)
--     QX_CAR_WORK_TABLE         work tasks
--     QX_WORK_PLACE_TABLE       look-up list: places of work
--     QX_WORK_COMPANY_TABLE     look-up list: client companies
--
--   Repairs (4)
--     QX_CAR_REPAIR_TABLE       repairs
--     QX_CAR_REPAIR_PLACE_TABLE look-up list: repair places
--     QX_CAR_REPAIR_PART_TABLE  look-up list: repaired parts
--     QX_CAR_REPAIR_MAN_TABLE   look-up list: repairers
--
--   Ledger (1)
--     QX_INTO_OUT_MONEY_TABLE   income and expenditure entries (also the money
--                               items of tasks and repairs)
--
--   Reminders (3)
--     QX_CAR_AWAKE_TABLE        reminders, general or per vehicle
--     QX_CAR_AWAKE_NAME_TABLE   look-up list: reminder contents
--     QX_CAR_AWAKE_RESULT_TABLE look-up list: reminder outcomes
-- =====================================================================


-- =====================================================================
-- Users, rights, settings
-- =====================================================================

-- Operators: one row per user. SYS_USER "是" marks an administrator,
-- STOP_RIGHT "有效" lets the account log in.
CREATE TABLE SYS_USER_TABLE (
    USE_ID          VARCHAR(6)    NOT NULL,
    USE_NAME        VARCHAR(20),
    USE_PASSWORD    VARCHAR(160),   -- PBKDF2 hash string (the typed password is at most 10 bytes)
    SYS_USER        VARCHAR(2),
    STOP_RIGHT      VARCHAR(4),
    NOTE            VARCHAR(30),
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    PRIMARY KEY (USE_ID)
);

-- Program groups: the top-level menu items that carry rights.
CREATE TABLE SYS_COMPOSE_TABLE (
    COMPOSE_ID      INTEGER       NOT NULL,
    COMPOSE_NAME    VARCHAR(30),     -- width chosen: longest group name is 16 bytes
    PRIMARY KEY (COMPOSE_ID)
);

-- Programs (screens or menu functions) of each group. The four flags say
-- whether that right applies to the program ("是") or not ("否").
CREATE TABLE SYS_PROGRAM_TABLE (
    COMPOSE_ID      INTEGER       NOT NULL,
    PROGRAM_ID      INTEGER       NOT NULL,
    PROGRAM_NAME    VARCHAR(40),     -- width chosen: longest program name is 24 bytes
    ADD_RIGHT       VARCHAR(2),      -- flag width chosen: "是" / "否"
    BROWSE_RIGHT    VARCHAR(2),
    PRINT_RIGHT     VARCHAR(2),
    VERIFY_RIGHT    VARCHAR(2),
    PRIMARY KEY (COMPOSE_ID, PROGRAM_ID)
);

-- Rights of one operator for one program ("是" = granted). Rows are
-- written one right at a time, so the table has no declared key.
CREATE TABLE SYS_RIGHT_TABLE (
    USE_ID          VARCHAR(6),
    COMPOSE_ID      INTEGER,
    PROGRAM_ID      INTEGER,
    ADD_RIGHT       VARCHAR(2),      -- right widths chosen: "是" / "否"
    EDIT_RIGHT      VARCHAR(2),
    DELETE_RIGHT    VARCHAR(2),
    BROWSE_RIGHT    VARCHAR(2),
    PRINT_RIGHT     VARCHAR(2),
    VERIFY_RIGHT    VARCHAR(2),
    CURRENCY_RIGHT  VARCHAR(2)
);
CREATE INDEX IX_SYS_RIGHT_USE ON SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID);

-- Program-wide settings: one row per setting name (numbering switches,
-- start-up switches, vehicle display mode). Empty in a new database.
CREATE TABLE SYS_ID_TABLE (
    NAME_ID         VARCHAR(20),     -- width chosen: longest name (不自动数据备份) is 14 bytes
    AUTO_ID         VARCHAR(10)      -- width chosen: values are "是", "否", "1", "2"
);


-- =====================================================================
-- Per-operator grid layouts: one row per operator, screen, grid and
-- column with the column's width in pixels. All twelve tables have the
-- same layout. Widths chosen: USE_ID as SYS_USER_TABLE.USE_ID, the
-- three names 40 bytes (longest form name is 24, field name 23).
-- =====================================================================

-- Vehicle archive, vehicle grid (form "CarForm").
CREATE TABLE SYS_CAR1_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR1_USE ON SYS_CAR1_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Vehicle archive, document grid (form "CarForm").
CREATE TABLE SYS_CAR2_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR2_USE ON SYS_CAR2_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Vehicle archive, work-task grid (form "CarForm").
CREATE TABLE SYS_CAR3_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR3_USE ON SYS_CAR3_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Vehicle archive, repair grid (form "CarForm").
CREATE TABLE SYS_CAR4_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR4_USE ON SYS_CAR4_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Work-task screen grid (form "CarWorkForm").
CREATE TABLE SYS_CAR_WORK_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR_WORK_USE ON SYS_CAR_WORK_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Repair screen grid (form "CarRepairForm").
CREATE TABLE SYS_CAR_REPAIR_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR_REPAIR_USE ON SYS_CAR_REPAIR_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Ledger grid (form "MoneyIntoOutForm").
CREATE TABLE SYS_MONEY_INTO_OUT_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_MONEY_INTO_OUT_USE ON SYS_MONEY_INTO_OUT_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Employee grid (form "OperationManForm").
CREATE TABLE SYS_OPERATION_MAN_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_OPERATION_MAN_USE ON SYS_OPERATION_MAN_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Money items of a work task (form "SelectWorkMneyEditForm").
CREATE TABLE SYS_SELECT_WORK_MONEY_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_SELECT_WORK_MONEY_USE ON SYS_SELECT_WORK_MONEY_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Money items of a repair (form "SelectRepairMneyEditForm").
CREATE TABLE SYS_SELECT_REPAIR_MONEY_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_SELECT_REPAIR_MONEY_USE ON SYS_SELECT_REPAIR_MONEY_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Reminder screen grid (form name "SelectCarAwakeForm", shared with the
-- vehicle's reminder window, which keeps its rows in the next table).
CREATE TABLE SYS_CAR_AWAKE_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_CAR_AWAKE_USE ON SYS_CAR_AWAKE_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);

-- Reminder window of one vehicle (form "SelectCarAwakeForm").
CREATE TABLE SYS_SELECT_CAR_AWAKE_TABLE (
    USE_ID          VARCHAR(6),
    FORM_NAME       VARCHAR(40),
    DBGRID_NAME     VARCHAR(40),
    FIELD_NAME      VARCHAR(40),
    FIELD_WIDTH     INTEGER
);
CREATE INDEX IX_SYS_SELECT_CAR_AWAKE_USE ON SYS_SELECT_CAR_AWAKE_TABLE (USE_ID, FORM_NAME, DBGRID_NAME);


-- =====================================================================
-- Output and maintenance
-- =====================================================================

-- Page margins of each report, in whole millimetres (the margins dialog
-- takes two-digit integers).
CREATE TABLE SYS_PRINT_TABLE (
    PRINT_NAME      VARCHAR(40)   NOT NULL,   -- width chosen: report component names such as "RepRegionOrder"
    TOP_MARGIN      INTEGER,
    BUTTOM_MARGIN   INTEGER,
    LEFT_MARGIN     INTEGER,
    RIGHT_MARGIN    INTEGER,
    PRIMARY KEY (PRINT_NAME)
);

-- Backup log. No statement of the program reads or writes it and packing
-- skips it. All columns are a choice of this file.
CREATE TABLE SYS_BACK_TABLE (
    BACK_DATE       DATETIME,
    BACK_FILE_NAME  VARCHAR(255),
    BACK_USER_NAME  VARCHAR(20),
    NOTE            TEXT
);


-- =====================================================================
-- Category trees. Each row names its parent in PRIOR_ID ("G001" for a
-- top-level category, no row carries "G001" itself). ORDER_ID is the
-- 1-based position among siblings.
-- =====================================================================

-- Vehicle categories (ids: 12 digits "yymmddhhnnss").
CREATE TABLE QX_CAR_TYPE_TABLE (
    CAR_TYPE_ID     VARCHAR(16)   NOT NULL,
    CAR_TYPE_NAME   VARCHAR(20),
    PRIOR_ID        VARCHAR(16),
    ORDER_ID        INTEGER,
    NOTE            VARCHAR(40),
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (CAR_TYPE_ID)
);
CREATE INDEX IX_QX_CAR_TYPE_PRIOR ON QX_CAR_TYPE_TABLE (PRIOR_ID, ORDER_ID);

-- Work-task categories (ids: "A" + 12 digits).
CREATE TABLE QX_WORK_TYPE_TABLE (
    WORK_TYPE_ID    VARCHAR(16)   NOT NULL,
    WORK_TYPE_NAME  VARCHAR(20),
    PRIOR_ID        VARCHAR(16),
    ORDER_ID        INTEGER,
    NOTE            VARCHAR(40),
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (WORK_TYPE_ID)
);
CREATE INDEX IX_QX_WORK_TYPE_PRIOR ON QX_WORK_TYPE_TABLE (PRIOR_ID, ORDER_ID);

-- Repair categories (ids: 12 digits).
CREATE TABLE QX_REPAIR_TYPE_TABLE (
    REPAIR_TYPE_ID  VARCHAR(16)   NOT NULL,
    REPAIR_TYPE_NAME VARCHAR(20),
    PRIOR_ID        VARCHAR(16),
    ORDER_ID        INTEGER,
    NOTE            VARCHAR(40),
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (REPAIR_TYPE_ID)
);
CREATE INDEX IX_QX_REPAIR_TYPE_PRIOR ON QX_REPAIR_TYPE_TABLE (PRIOR_ID, ORDER_ID);

-- Money categories of the ledger (ids: "A" + 12 digits).
CREATE TABLE QX_MONEY_INTO_OUT_TYPE_TABLE (
    MONEY_TYPE_ID   VARCHAR(16)   NOT NULL,
    PRIOR_ID        VARCHAR(16),
    MONEY_TYPE_NAME VARCHAR(20),
    ORDER_ID        INTEGER,
    NOTE            VARCHAR(40),
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (MONEY_TYPE_ID)
);
CREATE INDEX IX_QX_MONEY_INTO_OUT_TYPE_PRIOR ON QX_MONEY_INTO_OUT_TYPE_TABLE (PRIOR_ID, ORDER_ID);


-- =====================================================================
-- Money names
-- =====================================================================

-- Money names of each money category (unique within the category).
CREATE TABLE QX_MONEY_NAME_TABLE (
    MONEY_TYPE_ID   VARCHAR(16)   NOT NULL,
    MONEY_NAME      VARCHAR(60)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (MONEY_TYPE_ID, MONEY_NAME)
);

-- Look-up lists (this and every other one-column list below): the value
-- is the key, the four stamps say who created and last changed it.
-- Stamp widths of the look-up lists are chosen: 20 bytes, the width of
-- a user name.

-- Look-up list: money names offered for the money items of work tasks.
CREATE TABLE QX_WORK_MONEY_NAME_TABLE (
    MONEY_NAME      VARCHAR(60)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (MONEY_NAME)
);

-- Look-up list: money names offered for the money items of repairs.
CREATE TABLE QX_REPAIR_MONEY_NAME_TABLE (
    MONEY_NAME      VARCHAR(60)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (MONEY_NAME)
);


-- =====================================================================
-- Company, departments, employees
-- =====================================================================

-- The company (COMPANY_ID "G001", PRIOR_ID "G002") and its departments
-- (ids "B" + 12 digits) as one tree of any depth.
CREATE TABLE SYS_COMPANY_TABLE (
    COMPANY_ID          VARCHAR(16)   NOT NULL,
    PRIOR_ID            VARCHAR(16),
    COMPANY_NAME        VARCHAR(40),
    COMPANY_CARD        VARCHAR(20),
    COMPANY_ADDRESS     VARCHAR(60),
    COMPANY_POSTCODE    VARCHAR(10),
    COMPANY_PHONE       VARCHAR(40),
    COMPANY_FAX         VARCHAR(20),
    COMPANY_EMAIL       VARCHAR(30),
    ACCOUNT_NUMBER      VARCHAR(20),
    COMPANY_BANK        VARCHAR(40),
    COMPANY_TAX_NUMBER  VARCHAR(20),
    COMPANY_PRINCIPAL   VARCHAR(20),
    ORDER_ID            INTEGER,
    NOTE                VARCHAR(40),
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (COMPANY_ID)
);
CREATE INDEX IX_SYS_COMPANY_PRIOR ON SYS_COMPANY_TABLE (PRIOR_ID, ORDER_ID);

-- Employees, each attached to a department. Rows are addressed by the
-- pair (COMPANY_ID, EMPLOYEE_ID), and EMPLOYEE_ID is unique on its own.
CREATE TABLE QX_EMPLOYEE_TABLE (
    COMPANY_ID              VARCHAR(16)   NOT NULL,
    EMPLOYEE_ID             VARCHAR(13)   NOT NULL,
    EMPLOYEE_NAME           VARCHAR(20),
    EMPLOYEE_SEX            VARCHAR(2),
    EMPLOYEE_BIRTHDAY       DATE,
    EMPLOYEE_CARD           VARCHAR(20),
    EMPLOYEE_MARRIAGE       VARCHAR(12),
    EMPLOYEE_CULTURE_LEVEL  VARCHAR(12),
    EMPLOYEE_TECHNIC_POST   VARCHAR(20),
    EMPLOYEE_POST           VARCHAR(20),
    EMPLOYEE_HANDSET        VARCHAR(20),
    EMPLOYEE_WORK_PHONE     VARCHAR(20),
    EMPLOYEE_FAMILY_PHONE   VARCHAR(20),
    EMPLOYEE_FAMILY_ADDRESS VARCHAR(60),
    EMPLOYEE_STIPEND        DOUBLE,
    EMPLOYEE_BANK           VARCHAR(30),
    EMPLOYEE_ACCOUNT_NUMBER VARCHAR(22),
    EMPLOYEE_DRIVER_ID      VARCHAR(20),
    EMPLOYEE_DRIVER_DATE    DATE,
    EMPLOYEE_DRIVER_LIMIT   VARCHAR(10),
    EMPLOYEE_DRIVER_TYPE    VARCHAR(20),
    EMPLOYEE_DRIVER_CIRCS   VARCHAR(80),
    NOTE                    VARCHAR(160),
    EDIT_NAME               VARCHAR(20),
    EDIT_DATE               DATE,
    CREATE_NAME             VARCHAR(20),
    CREATE_DATE             DATE,
    PRIMARY KEY (COMPANY_ID, EMPLOYEE_ID)
);
CREATE INDEX IX_QX_EMPLOYEE_ID ON QX_EMPLOYEE_TABLE (EMPLOYEE_ID);

-- Look-up list: employee posts (width of QX_EMPLOYEE_TABLE.EMPLOYEE_POST).
CREATE TABLE QX_EMPLOYEE_POST_TABLE (
    EMPLOYEE_POST   VARCHAR(20)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_POST)
);

-- Look-up list: marital status.
CREATE TABLE QX_EMPLOYEE_MARRIAGE_TABLE (
    EMPLOYEE_MARRIAGE VARCHAR(12) NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_MARRIAGE)
);

-- Look-up list: education level.
CREATE TABLE QX_EMPLOYEE_CULTURE_LEVEL_TABLE (
    EMPLOYEE_CULTURE_LEVEL VARCHAR(12) NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_CULTURE_LEVEL)
);

-- Look-up list: technical titles.
CREATE TABLE QX_EMPLOYEE_TECHNIC_POST_TABLE (
    EMPLOYEE_TECHNIC_POST VARCHAR(20) NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_TECHNIC_POST)
);

-- Look-up list: banks of the employees' accounts.
CREATE TABLE QX_EMPLOYEE_BANK_TABLE (
    EMPLOYEE_BANK   VARCHAR(30)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_BANK)
);

-- Look-up list: licensed vehicle classes.
CREATE TABLE QX_EMPLOYEE_DRIVER_TYPE_TABLE (
    EMPLOYEE_DRIVER_TYPE VARCHAR(20) NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (EMPLOYEE_DRIVER_TYPE)
);


-- =====================================================================
-- Vehicles
-- =====================================================================

-- Vehicle archive: one row per vehicle (CAR_RECORD_ID "A" + 12 digits),
-- keyed by its category and record id.
CREATE TABLE QX_CAR_TABLE (
    CAR_TYPE_ID         VARCHAR(16)   NOT NULL,
    CAR_RECORD_ID       VARCHAR(16)   NOT NULL,
    COMPANY_ID          VARCHAR(16),
    CAR_ID              VARCHAR(10),
    CAR_NAME            VARCHAR(20),
    CAR_STATUS          VARCHAR(10),
    CAR_BUY_DATE        DATE,
    CAR_BUY_MONEY       DOUBLE,
    BATHOLITH_NUMBER    VARCHAR(20),
    ENGINE_NUMBER       VARCHAR(20),
    CAR_DRIVER_EMPLOYEE VARCHAR(20),
    CAR_LOAD_NUMBER     DOUBLE,
    CAR_PEW_NUMBER      DOUBLE,
    CAR_VERIFY_CIRCS    VARCHAR(80),
    CAR_INSURE_CIRCS    VARCHAR(80),
    CAR_ORDER_ID        VARCHAR(10),
    NOTE                VARCHAR(160),
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (CAR_TYPE_ID, CAR_RECORD_ID)
);
CREATE INDEX IX_QX_CAR_RECORD ON QX_CAR_TABLE (CAR_RECORD_ID);
CREATE INDEX IX_QX_CAR_COMPANY ON QX_CAR_TABLE (COMPANY_ID);
CREATE INDEX IX_QX_CAR_CAR_ID ON QX_CAR_TABLE (CAR_ID);
CREATE INDEX IX_QX_CAR_ORDER ON QX_CAR_TABLE (CAR_ORDER_ID);

-- Look-up list: vehicle states (width of QX_CAR_TABLE.CAR_STATUS).
CREATE TABLE QX_CAR_STATUS_TABLE (
    CAR_STATUS      VARCHAR(10)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (CAR_STATUS)
);

-- Pictures of a vehicle. The picture file itself is stored beside the
-- database under the name CAR_PICTURE_ID. CAR_PICTURE is the source file
-- name. The key starts with the vehicle id, which serves its look-ups.
CREATE TABLE QX_CAR_PICTURE_TABLE (
    CAR_RECORD_ID       VARCHAR(16)   NOT NULL,
    CAR_PICTURE_ID      VARCHAR(16)   NOT NULL,
    CAR_PICTURE_NAME    VARCHAR(60),
    CAR_PICTURE         VARCHAR(160),
    ORDER_ID            INTEGER,
    PRIMARY KEY (CAR_RECORD_ID, CAR_PICTURE_ID)
);

-- Documents attached to a vehicle. The file itself is stored beside the
-- database under the name FILE_RECORD_ID ("B" + 12 digits).
CREATE TABLE QX_CAR_FILE_TABLE (
    FILE_RECORD_ID      VARCHAR(16)   NOT NULL,
    CAR_RECORD_ID       VARCHAR(16),
    FILE_TITLE_NAME     VARCHAR(160),
    FILE_SAVE_NAME      VARCHAR(160),
    SAVE_DATE           DATE,
    NOTE                VARCHAR(255),
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (FILE_RECORD_ID)
);
CREATE INDEX IX_QX_CAR_FILE_CAR ON QX_CAR_FILE_TABLE (CAR_RECORD_ID, SAVE_DATE);


-- =====================================================================
-- Work tasks
-- =====================================================================

-- Work tasks: one job of one vehicle (CAR_WORK_ID "C" + 12 digits).
-- WORK_PAY_MONEY and WORK_OWE_MONEY follow the balance of the task's
-- money items in the ledger.
CREATE TABLE QX_CAR_WORK_TABLE (
    CAR_WORK_ID         VARCHAR(16)   NOT NULL,
    WORK_TYPE_ID        VARCHAR(16),
    CAR_RECORD_ID       VARCHAR(16),
    WORK_ID             VARCHAR(16),
    COMPANY_ID          VARCHAR(16),
    WORK_START_DATE     DATE,
    WORK_START_TIME     VARCHAR(7),
    WORK_END_DATE       DATE,
    WORK_END_TIME       VARCHAR(7),
    WORK_PLACE          VARCHAR(20),
    WORK_CONTENT        VARCHAR(50),
    WORK_COMPANY        VARCHAR(50),
    WORK_RELATION_MAN   VARCHAR(20),
    WORK_RELATION_PHONE VARCHAR(20),
    WORK_PRICE          DOUBLE,
    WORK_NUMBER         DOUBLE,
    WORK_MONEY          DOUBLE,
    WORK_PAY_MONEY      DOUBLE,
    WORK_OWE_MONEY      DOUBLE,
    NOTE                VARCHAR(160),
    STATUS              VARCHAR(10),
    VERIFY_NAME         VARCHAR(20),
    VERIFY_DATE         DATE,
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (CAR_WORK_ID)
);
-- The grouping keys of the statistics carry the amounts they add up, so a
-- grouping reads its index alone; the category index also carries the other
-- two keys, for the groupings under a chosen category.
CREATE INDEX IX_QX_CAR_WORK_CAR_SUMS ON QX_CAR_WORK_TABLE (CAR_RECORD_ID, WORK_NUMBER, WORK_MONEY, WORK_PAY_MONEY, WORK_OWE_MONEY);
CREATE INDEX IX_QX_CAR_WORK_TYPE_GROUP_SUMS ON QX_CAR_WORK_TABLE (WORK_TYPE_ID, COMPANY_ID, CAR_RECORD_ID, WORK_NUMBER, WORK_MONEY, WORK_PAY_MONEY, WORK_OWE_MONEY);
CREATE INDEX IX_QX_CAR_WORK_COMPANY_SUMS ON QX_CAR_WORK_TABLE (COMPANY_ID, WORK_NUMBER, WORK_MONEY, WORK_PAY_MONEY, WORK_OWE_MONEY);
CREATE INDEX IX_QX_CAR_WORK_WORK_ID ON QX_CAR_WORK_TABLE (WORK_ID);
CREATE INDEX IX_QX_CAR_WORK_START ON QX_CAR_WORK_TABLE (WORK_START_DATE);
CREATE INDEX IX_QX_CAR_WORK_END ON QX_CAR_WORK_TABLE (WORK_END_DATE);

-- Look-up list: places of work (width of QX_CAR_WORK_TABLE.WORK_PLACE).
CREATE TABLE QX_WORK_PLACE_TABLE (
    WORK_PLACE      VARCHAR(20)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (WORK_PLACE)
);

-- Look-up list: client companies (width of QX_CAR_WORK_TABLE.WORK_COMPANY).
CREATE TABLE QX_WORK_COMPANY_TABLE (
    WORK_COMPANY    VARCHAR(50)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (WORK_COMPANY)
);


-- =====================================================================
-- Repairs
-- =====================================================================

-- Repairs: one repair or service of one vehicle (CAR_REPAIR_ID "B" + 12
-- digits). CAR_REPAIR_PAY_MONEY and CAR_REPAIR_OWE_MONEY follow the
-- balance of the repair's money items in the ledger.
CREATE TABLE QX_CAR_REPAIR_TABLE (
    CAR_REPAIR_ID        VARCHAR(16)   NOT NULL,
    REPAIR_TYPE_ID       VARCHAR(16),
    CAR_RECORD_ID        VARCHAR(16),
    REPAIR_ID            VARCHAR(16),
    COMPANY_ID           VARCHAR(16),
    CAR_REPAIR_DATE      DATE,
    CAR_REPAIR_PLACE     VARCHAR(50),
    CAR_REPAIR_PART      VARCHAR(50),
    CAR_REPAIR_MAN       VARCHAR(50),
    CAR_REPAIR_HARDWARE  VARCHAR(50),
    CAR_HARDWARE_MONEY   DOUBLE,
    CAR_SERVER_MONEY     DOUBLE,
    CAR_REPAIR_MONEY     DOUBLE,
    CAR_REPAIR_PAY_MONEY DOUBLE,
    CAR_REPAIR_OWE_MONEY DOUBLE,
    EMPLOYEE_NAME        VARCHAR(20),
    STATUS               VARCHAR(10),
    NOTE                 VARCHAR(160),
    VERIFY_NAME          VARCHAR(20),
    VERIFY_DATE          DATE,
    EDIT_NAME            VARCHAR(20),
    EDIT_DATE            DATE,
    CREATE_NAME          VARCHAR(20),
    CREATE_DATE          DATE,
    PRIMARY KEY (CAR_REPAIR_ID)
);
-- The grouping keys of the statistics carry the amounts they add up.
CREATE INDEX IX_QX_CAR_REPAIR_CAR_SUMS ON QX_CAR_REPAIR_TABLE (CAR_RECORD_ID, CAR_HARDWARE_MONEY, CAR_SERVER_MONEY, CAR_REPAIR_MONEY, CAR_REPAIR_PAY_MONEY, CAR_REPAIR_OWE_MONEY);
CREATE INDEX IX_QX_CAR_REPAIR_TYPE_GROUP_SUMS ON QX_CAR_REPAIR_TABLE (REPAIR_TYPE_ID, COMPANY_ID, CAR_RECORD_ID, CAR_HARDWARE_MONEY, CAR_SERVER_MONEY, CAR_REPAIR_MONEY, CAR_REPAIR_PAY_MONEY, CAR_REPAIR_OWE_MONEY);
CREATE INDEX IX_QX_CAR_REPAIR_COMPANY_SUMS ON QX_CAR_REPAIR_TABLE (COMPANY_ID, CAR_HARDWARE_MONEY, CAR_SERVER_MONEY, CAR_REPAIR_MONEY, CAR_REPAIR_PAY_MONEY, CAR_REPAIR_OWE_MONEY);
CREATE INDEX IX_QX_CAR_REPAIR_REPAIR_ID ON QX_CAR_REPAIR_TABLE (REPAIR_ID);
CREATE INDEX IX_QX_CAR_REPAIR_DATE ON QX_CAR_REPAIR_TABLE (CAR_REPAIR_DATE);

-- Look-up list: repair places (width of QX_CAR_REPAIR_TABLE.CAR_REPAIR_PLACE).
CREATE TABLE QX_CAR_REPAIR_PLACE_TABLE (
    CAR_REPAIR_PLACE VARCHAR(50)  NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (CAR_REPAIR_PLACE)
);

-- Look-up list: repaired parts of a vehicle.
CREATE TABLE QX_CAR_REPAIR_PART_TABLE (
    CAR_REPAIR_PART VARCHAR(50)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (CAR_REPAIR_PART)
);

-- Look-up list: repairers.
CREATE TABLE QX_CAR_REPAIR_MAN_TABLE (
    CAR_REPAIR_MAN  VARCHAR(50)   NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (CAR_REPAIR_MAN)
);


-- =====================================================================
-- Ledger
-- =====================================================================

-- Income and expenditure entries. MONEY_RECORD_ID begins with "M" for an
-- entry typed in the ledger, "C" for a money item of a work task, "B" for
-- a money item of a repair, and is the repair's own id for its cost
-- entry. CAR_WORK_ID names the owning task or repair (empty for typed
-- entries). The amount sits in MONEY_INTO_NUMBER or MONEY_OUT_NUMBER.
CREATE TABLE QX_INTO_OUT_MONEY_TABLE (
    MONEY_RECORD_ID     VARCHAR(16)   NOT NULL,
    MONEY_TYPE_ID       VARCHAR(16),
    COMPANY_ID          VARCHAR(16),
    CAR_WORK_ID         VARCHAR(16),
    MONEY_TYPE          VARCHAR(10),
    MONEY_DATE          DATE,
    MONEY_NAME          VARCHAR(60),
    MONEY_ID            VARCHAR(26),
    MONEY_INTO_NUMBER   DOUBLE,
    MONEY_OUT_NUMBER    DOUBLE,
    EMPLOYEE_NAME       VARCHAR(20),
    CAR_RECORD_ID       VARCHAR(16),
    STATUS              VARCHAR(10),
    NOTE                VARCHAR(160),
    VERIFY_NAME         VARCHAR(20),
    VERIFY_DATE         DATE,
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (MONEY_RECORD_ID)
);
-- The grouping keys of the statistics carry the amounts they add up.
CREATE INDEX IX_QX_INTO_OUT_MONEY_TYPE_GROUP_SUMS ON QX_INTO_OUT_MONEY_TABLE (MONEY_TYPE_ID, COMPANY_ID, CAR_RECORD_ID, MONEY_INTO_NUMBER, MONEY_OUT_NUMBER);
CREATE INDEX IX_QX_INTO_OUT_MONEY_COMPANY_SUMS ON QX_INTO_OUT_MONEY_TABLE (COMPANY_ID, MONEY_INTO_NUMBER, MONEY_OUT_NUMBER);
CREATE INDEX IX_QX_INTO_OUT_MONEY_OWNER ON QX_INTO_OUT_MONEY_TABLE (CAR_WORK_ID);
CREATE INDEX IX_QX_INTO_OUT_MONEY_CAR_SUMS ON QX_INTO_OUT_MONEY_TABLE (CAR_RECORD_ID, MONEY_INTO_NUMBER, MONEY_OUT_NUMBER);
CREATE INDEX IX_QX_INTO_OUT_MONEY_DATE ON QX_INTO_OUT_MONEY_TABLE (MONEY_DATE);


-- =====================================================================
-- Reminders
-- =====================================================================

-- Reminders, general (CAR_RECORD_ID holds the text "CAR_RECORD_ID") or
-- for one vehicle. Rows are addressed by the pair (AWAKE_ID,
-- CAR_RECORD_ID), and AWAKE_ID is unique on its own.
CREATE TABLE QX_CAR_AWAKE_TABLE (
    AWAKE_ID            VARCHAR(16)   NOT NULL,
    CAR_RECORD_ID       VARCHAR(16)   NOT NULL,
    AWAKE_DATE          DATE,
    AWAKE_NAME          VARCHAR(120),
    AWAKE_RESULT        VARCHAR(120),
    AWAKE_EMPLOYEE_NAME VARCHAR(20),
    NOTE                VARCHAR(180),
    STATUS              VARCHAR(10),
    VERIFY_NAME         VARCHAR(20),
    VERIFY_DATE         DATE,
    EDIT_NAME           VARCHAR(20),
    EDIT_DATE           DATE,
    CREATE_NAME         VARCHAR(20),
    CREATE_DATE         DATE,
    PRIMARY KEY (AWAKE_ID, CAR_RECORD_ID)
);
CREATE INDEX IX_QX_CAR_AWAKE_CAR ON QX_CAR_AWAKE_TABLE (CAR_RECORD_ID);
CREATE INDEX IX_QX_CAR_AWAKE_DATE ON QX_CAR_AWAKE_TABLE (AWAKE_DATE, STATUS);

-- Look-up list: reminder contents (width of QX_CAR_AWAKE_TABLE.AWAKE_NAME).
CREATE TABLE QX_CAR_AWAKE_NAME_TABLE (
    AWAKE_NAME      VARCHAR(120)  NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (AWAKE_NAME)
);

-- Look-up list: reminder outcomes (width of QX_CAR_AWAKE_TABLE.AWAKE_RESULT).
CREATE TABLE QX_CAR_AWAKE_RESULT_TABLE (
    AWAKE_RESULT    VARCHAR(120)  NOT NULL,
    EDIT_NAME       VARCHAR(20),
    EDIT_DATE       DATE,
    CREATE_NAME     VARCHAR(20),
    CREATE_DATE     DATE,
    PRIMARY KEY (AWAKE_RESULT)
);


-- =====================================================================
-- Fixed rows: program groups and programs, numbered in menu order.
-- The first administrator receives one rights row per program pair.
-- =====================================================================

INSERT INTO SYS_COMPOSE_TABLE (COMPOSE_ID, COMPOSE_NAME) VALUES (1, '车辆管理');
INSERT INTO SYS_COMPOSE_TABLE (COMPOSE_ID, COMPOSE_NAME) VALUES (2, '数据统计报表');
INSERT INTO SYS_COMPOSE_TABLE (COMPOSE_ID, COMPOSE_NAME) VALUES (3, '基本数据录入编辑');
INSERT INTO SYS_COMPOSE_TABLE (COMPOSE_ID, COMPOSE_NAME) VALUES (4, '系统管理');

-- Flags in the order ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT.
-- ADD_RIGHT governs adding, editing and deleting, VERIFY_RIGHT the check
-- button (审核 / 重置, completion of a task, reminder status).

-- Group 1: 车辆管理
-- Vehicle archive: its work and repair pages carry the 审核 / 重置 button.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (1, 1, '车辆资料录入编辑', '是', '是', '是', '是');
-- Work tasks: 审核 marks a task completed, the money items are approved with the same right.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (1, 2, '车辆工作任务管理', '是', '是', '是', '是');
-- Repairs: 审核 approves a repair and its payments.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (1, 3, '车辆维修资料管理', '是', '是', '是', '是');
-- Ledger: 审核 approves an entry.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (1, 4, '单位收支资料管理', '是', '是', '是', '是');
-- Reminders: the check button opens the status dialog (有效提醒 / 作废提醒).
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (1, 5, '事务提醒资料管理', '是', '是', '是', '是');

-- Group 2: 数据统计报表
-- Statistics change no data (their 统计 button, the only one the add
-- right governs there, is hidden) and have no check button. They print.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (2, 1, '车辆工作任务统计报表', '否', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (2, 2, '车辆维修数据统计报表', '否', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (2, 3, '单位收支数据统计报表', '否', '是', '是', '否');

-- Group 3: 基本数据录入编辑
-- Basic-data screens edit and print but approve nothing. The work-task
-- and money category screens hide their print button, F11 still prints.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 1, '车辆类别资料录入编辑', '是', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 2, '车辆工作任务类别录入编辑', '是', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 3, '车辆维修类别资料录入编辑', '是', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 4, '单位帐款类别录入编辑', '是', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 5, '单位部门资料录入编辑', '是', '是', '是', '否');
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (3, 6, '单位员工资料录入编辑', '是', '是', '是', '否');

-- Group 4: 系统管理
-- Backup: only the browse right is tested before it runs.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (4, 1, '数据备份', '否', '是', '否', '否');
-- Outdated-data deletion: the add right enables the deletion options.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (4, 2, '过时数据删除', '是', '是', '否', '否');
-- Table repair: open to administrators only, no right is read.
INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES (4, 3, '数据修复', '否', '是', '否', '否');
